/*
 * Hands out the single process-wide Environment, built on the first call as a function-local
 * static.
 */
#include "framelib/environment.h"

Environment& Env() {
  static Environment environment;
  return environment;
}
