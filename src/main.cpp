/*
 * Passes the start-up's exit code on to the system.
 */
#include "host/run.hpp"

int main() { return korvel::host::run(); }
