#include <cstdio>

int main() {
    std::puts("Quillmere 2");
    return 0;
}
