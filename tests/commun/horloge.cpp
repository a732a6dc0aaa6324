#include "horloge.h"

#include "moteur.h"

namespace horloge {

namespace {
constexpr uint64_t DEPART = 0xFFFFFC00u; // 1024 ms avant le passage par 0
uint64_t gMillisecondes = DEPART;
Essai *gEssai = nullptr;

int64_t Pendule() {
    gMillisecondes = (gMillisecondes / 1000 + 1) * 1000;
    return static_cast<int64_t>(gMillisecondes / 1000);
}
} // namespace

Essai::Essai() {
    gMillisecondes = DEPART;
    gEssai = this;
    ancien_ = DefinitCrochetHorloge({[] {
                                         if (gEssai && gEssai->aChaqueLecture)
                                             gEssai->aChaqueLecture();
                                         return static_cast<uint32_t>(gMillisecondes++);
                                     },
                                     [](uint32_t ms) { gMillisecondes += ms; }});
    ancienne_pendule_ = pose_pendule(Pendule);
}

Essai::~Essai() {
    pose_pendule(ancienne_pendule_);
    DefinitCrochetHorloge(ancien_);
    gEssai = nullptr;
}

uint64_t Essai::Ecoule() const {
    return gMillisecondes - DEPART;
}

} // namespace horloge
