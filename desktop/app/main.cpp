#include "run.h"

int main() { tarmelo::app::run(); }
