/*
 * Hands the arguments and standard streams to RunCli and returns its status.
 */
#include <iostream>

#include "cli/CliRun.h"

int main(int argc, char** argv) {
    return plandor::RunCli(argc, argv, std::cout, std::cerr);
}
