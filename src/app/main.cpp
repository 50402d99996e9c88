// Program entry: the shell takes over start-up.
#include "shell/ShellMain.h"

int main(int argc, char** argv)
{
    return Shell_Main(argc, argv);
}
