#include <cstdio>

int main() {
    std::puts("kelvaro: no window yet; starting headless");
    return 0;
}
