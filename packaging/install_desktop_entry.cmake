# Runs at install time, when the prefix is known at last (`cmake --install
# --prefix` may differ from the configured one): writes the desktop entry with
# the launcher's absolute path, so the menu starts it whether or not PREFIX/bin
# is on the session's PATH (Debian's .profile adds ~/.local/bin only if it
# existed at login). Given: VELMORA_DESKTOP_SOURCE, VELMORA_DESKTOP_OUTPUT,
# VELMORA_BINDIR, VELMORA_APPLICATIONSDIR.
foreach(dir BINDIR APPLICATIONSDIR)
  if(IS_ABSOLUTE "${VELMORA_${dir}}")
    set(full_${dir} "${VELMORA_${dir}}")
  else()
    set(full_${dir} "${CMAKE_INSTALL_PREFIX}/${VELMORA_${dir}}")
  endif()
endforeach()
set(launcher "${full_BINDIR}/velmora")

# The Exec key's own quoting: an argument with a reserved character goes in
# double quotes, inside which " ` $ \ take a backslash; then the string value's
# escaping doubles every backslash again, and % is doubled as it would start a
# field code.
if(launcher MATCHES "[\n\r]")
  message(FATAL_ERROR "a desktop entry cannot start a program whose path holds a line break: ${launcher}")
endif()
set(exec "${launcher}")
if(exec MATCHES "[] \t\"'\\\\><~|&;$*?#()`[]")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  string(REPLACE "\"" "\\\"" exec "${exec}")
  string(REPLACE "`" "\\`" exec "${exec}")
  string(REPLACE "$" "\\$" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")

file(READ "${VELMORA_DESKTOP_SOURCE}" entry)
string(FIND "${entry}" "\nExec=velmora\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${VELMORA_DESKTOP_SOURCE} has no line Exec=velmora to fill in")
endif()
string(REPLACE "\nExec=velmora\n" "\nExec=${exec}\n" entry "${entry}")
file(WRITE "${VELMORA_DESKTOP_OUTPUT}" "${entry}")
file(INSTALL DESTINATION "${full_APPLICATIONSDIR}" TYPE FILE FILES "${VELMORA_DESKTOP_OUTPUT}")
