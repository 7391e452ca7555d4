// Prints the staging sheet, or writes it to the file named by the one argument.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "platform/fatal.h"
#include "staging_sheet.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: staging_sheet [output file]\n";
    return 2;
  }
  std::string sheet;
  try {
    const velmora::staging::RealStaging real = velmora::staging::RealScript();
    sheet = velmora::staging::RenderSheet(real.script, real.face);
  } catch (const velmora::platform::FatalError& e) {
    std::cerr << "staging_sheet: " << e.what() << "\n";
    return 1;
  }
  if (argc == 1) {
    std::cout << sheet;
    return std::cout.flush() ? 0 : 1;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << sheet;
  out.close();
  if (!out) {
    std::cerr << "staging_sheet: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
