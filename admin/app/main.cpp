// Quillbox: the administrator's program, its headless receiving service and its tools.
#include "admin/app/QuillboxMain.h"

#include <iostream>

int main(int argc, char** argv) {
    return quillery::RunQuillbox(argc, argv, std::cout, std::cerr);
}
