#include "app/system_error_text.h"

#include <cerrno>
#include <cstring>

std::string italianSystemError(int error, const std::string& systemText) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "permesso negato";
    case ENOENT:
      return "la cartella non esiste";
    case ENOTDIR:
      return "una parte del percorso non è una cartella";
    case EISDIR:
      return "al suo posto c'è una cartella";
    case ENOSPC:
    case EDQUOT:
      return "disco pieno";
    case EROFS:
      return "file system di sola lettura";
    default:
      break;
  }
  if (!systemText.empty()) return systemText;
  return error != 0 ? std::strerror(error) : "errore di scrittura";
}
