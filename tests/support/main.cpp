#include <gtest/gtest.h>

#include <fcntl.h>
#include <io.h>

int main(int argc, char** argv)
{
    _setmode(_fileno(stdout), _O_BINARY); // the output is read on Linux
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
