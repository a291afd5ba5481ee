#include "app/app.hpp"

int main(int argc, char** argv) { quorvel::run_application(argc, argv); }
