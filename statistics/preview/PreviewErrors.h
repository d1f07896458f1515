#pragma once
// How the print preview reports a failed file, dialog or document: one critical box
// with the error's number, ":" and its description, titled with the product's name.
#include <exception>
#include <utility>

namespace PreviewErrors {

void Show(const std::exception& error);

// Runs work; a failure resets the pointer and is shown once, and the window goes on.
template <class Work>
bool Guarded(Work&& work)
{
    try {
        std::forward<Work>(work)();
        return true;
    } catch (const std::exception& e) {
        Show(e);
        return false;
    }
}

}
