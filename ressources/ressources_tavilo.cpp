#include "ressources_tavilo.h"

#include <QString>

namespace ressources_tavilo {

QIcon icone_programme() {
    QIcon icone;
    icone.addFile(QString::fromLatin1(ICONE));
    for (int cote : {16, 48, 64, 128, 256})
        icone.addFile(QStringLiteral(":/images/icone_%1.png").arg(cote));
    return icone;
}

} // namespace ressources_tavilo
