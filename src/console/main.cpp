// The console program.

#include "console/run_console.h"

int main(int argc, char *argv[])
{
    return vepe::runConsole(argc, argv);
}
