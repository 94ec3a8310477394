/*
 * Hands the command line to Program::Main and returns its result as the exit status.
 */
#include "app/shell/Program.h"

int main(int argc, char** argv)
{
    return Lumaloop::Program::Main(argc, argv);
}
