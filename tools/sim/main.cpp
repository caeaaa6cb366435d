/*
 * Hands the command line to sim::RunMain and returns its result.
 */
#include <iostream>

#include "Runner.h"

int main(int argc, char** argv) { return sim::RunMain(argc, argv, std::cout, std::cerr); }
