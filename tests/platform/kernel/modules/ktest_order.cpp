// The order recorder that each test library carries: appends a letter to [ktest] order in WIN.INI, so
// that a test can see in which order entries and exit routines ran.
#include <windows.h>

void RecordOrder(char letter)
{
    char order[64];
    GetProfileString("ktest", "order", "", order, sizeof order - 1);
    const int length = lstrlen(order);
    order[length] = letter;
    order[length + 1] = 0;
    WriteProfileString("ktest", "order", order);
}
