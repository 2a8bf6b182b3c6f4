/*
 * Hands the process over to run(), which never returns.
 */
#include "app/run.h"

int main() { tarmelo::app::run(); }
