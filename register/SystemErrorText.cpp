/*
 * Maps errno values to short Italian phrases for messages about failed reads and writes. Codes
 * that mean the same to a user, such as EACCES and EPERM or EMFILE and ENFILE, share one phrase.
 */
#include "SystemErrorText.h"

#include <cerrno>

namespace tessiora {

std::string describeSystemError(int error)
{
    switch (error) {
    case ENOSPC:
        return "spazio esaurito sul disco";
    case EDQUOT:
        return "quota del disco superata";
    case EACCES:
    case EPERM:
        return "permesso negato";
    case ENOENT:
        return "il file o la cartella non esiste";
    case ENOTDIR:
        return "una parte del percorso non è una cartella";
    case EISDIR:
        return "è una cartella, non un file";
    case EROFS:
        return "disco in sola lettura";
    case EIO:
        return "errore di ingresso/uscita del dispositivo";
    case EPIPE:
        return "il programma che riceveva l'uscita l'ha chiusa";
    case EBADF:
        return "il flusso non è aperto";
    case EFBIG:
        return "file troppo grande";
    case ELOOP:
        return "troppi collegamenti simbolici nel percorso";
    case ENAMETOOLONG:
        return "percorso troppo lungo";
    case EMFILE:
    case ENFILE:
        return "troppi file aperti";
    case ENOMEM:
        return "memoria esaurita";
    case ETXTBSY:
    case EBUSY:
        return "il file è in uso";
    // Zero means no error code was recorded, so no number is shown.
    case 0:
        return "errore sconosciuto";
    default:
        // Any unlisted code shows its number: 999 gives "errore di sistema n. 999".
        return "errore di sistema n. " + std::to_string(error);
    }
}

} // namespace tessiora
