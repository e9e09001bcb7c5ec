#include <QApplication>

#include <gtest/gtest.h>

// The main of every test program that needs Qt: the application object is made
// only when tests run, so listing the tests needs no display.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
