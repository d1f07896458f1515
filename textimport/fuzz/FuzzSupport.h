#pragma once
// Shared by the fuzz targets: the application object the readers expect.
#include <QCoreApplication>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static int argc = 1;
    static char name[] = "lumenda-fuzz";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
    return 0;
}
