#pragma once
// The windows of data import, server refresh and export, handed to the shell's
// window registry once at program start (main.cpp).
void RegisterDataImport();
