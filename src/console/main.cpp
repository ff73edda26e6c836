// The console program.

#include "console/startup/run_console.h"

int main(int argc, char *argv[])
{
    return vepe::runConsole(argc, argv);
}
