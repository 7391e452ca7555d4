# What the whole-program bench scripts share: arithmetic, medians, and how
# long a line of the scenario takes to type out. Needs root, the tree's top.

calc() { awk "BEGIN { print $1 }"; }
median() { sort -g | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
# scenario_line INDEX: the scenario's line INDEX (from 0).
scenario_line() { sed -n "$(($1 + 1))p" "$root/content/scenario.txt"; }
# typing_seconds INDEX: how long line INDEX takes to type out: a 50 ms tick a
# character and one more, with 20 ms to spare.
typing_seconds() {
  local chars
  chars=$(python3 -c 'import sys; print(len(sys.argv[1]))' "$(scenario_line "$1")")
  calc "($chars + 1) * 0.05 + 0.02"
}
