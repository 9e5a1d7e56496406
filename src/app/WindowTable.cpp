#include "app/WindowTable.h"

#include <functional>
#include <vector>

namespace {
std::vector<std::function<void()>> destroyers;

template <typename T>
void crea(T*& instance)
{
    instance = new T();
    destroyers.push_back([&instance] {
        delete instance;
        instance = nullptr;
    });
}
} // namespace

void CreaFinestre()
{
    // Creation order: the first window is the main window.
}

void DistruggiFinestre()
{
    while (!destroyers.empty()) {
        destroyers.back()();
        destroyers.pop_back();
    }
}
