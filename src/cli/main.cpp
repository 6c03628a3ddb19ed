#include <cstdio>

int main() {
    std::puts("plandor-cli");
    return 0;
}
