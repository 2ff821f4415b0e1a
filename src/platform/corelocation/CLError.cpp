/*
 * Formats location errors the way the platform prints them, built only from the error code.
 */
#include "platform/corelocation/CLError.h"

std::string CLError::localizedDescription() const {
  // E.g. code 1 gives "The operation couldn’t be completed. (kCLErrorDomain error 1.)".
  return "The operation couldn’t be completed. (kCLErrorDomain error " + std::to_string(code_) +
         ".)";
}

std::string CLError::description() const {
  return "Error Domain=kCLErrorDomain Code=" + std::to_string(code_) + " \"" +
         localizedDescription() + "\"";
}
