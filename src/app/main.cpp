/*
 * Hands the process arguments to run_application and exits with 0 once it returns.
 */
#include "app/app.hpp"

int main(int argc, char** argv) {
  quorvel::app::run_application(argc, argv);
}
