// Quillbox: the administrator's program; for now the headless receiving service and its tools.
#include "admin/app/QuillboxMain.h"

#include <QCoreApplication>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return quillery::RunQuillbox(arguments, QCoreApplication::applicationFilePath().toStdString(),
                                 std::cout, std::cerr);
}
