// The test library's one export; it exists for its resources.
#include "utest.h"

int UTEST_VERSION()
{
    return 1;
}
