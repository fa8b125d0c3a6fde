// Vortisma: rotating three-dimensional galaxies of coloured pixels.
#include "startup/ProgramEntry.h"

int main(int argc, char** argv) { return vortisma::Main(argc, argv); }
