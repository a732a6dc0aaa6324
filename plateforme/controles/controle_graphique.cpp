#include "controle.h"

#include "accessibilite.h"
#include "graphique_interne.h"

TClass TGraphicControl::Classe() {
    static TClass c = DeclareClasse<TGraphicControl>("TGraphicControl", TControl::Classe());
    return c;
}

// Cible du canevas d'un contrôle graphique hors peinture : la surface du
// parent, décalée et découpée au rectangle du contrôle.
class TGraphicControl::Cible : public TCibleDessin {
  public:
    explicit Cible(TGraphicControl *g) : g_(g) {}
    QImage *ImageCible() override { return g_->Parent() ? g_->Parent()->ImageSurface() : nullptr; }
    QPoint Origine() const override { return QPoint(g_->Left(), g_->Top()); }
    QRegion Decoupe() const override {
        TWinControl *p = g_->Parent();
        if (!p) return {};
        return QRegion(0, 0, g_->Width(), g_->Height()) &
               QRect(-g_->Left(), -g_->Top(), p->Width(), p->Height());
    }
    void Touche(const QRect &zone) override {
        TWinControl *p = g_->Parent();
        if (p && !p->EnPeinture()) p->Blit(zone.translated(g_->Left(), g_->Top()));
    }

  private:
    TGraphicControl *g_;
};

namespace {

// Cible d'un contrôle graphique pendant que son parent le peint : la surface
// du parent, décalée à sa position, découpée à la zone peinte.
class CibleZone : public TCibleDessin {
  public:
    CibleZone(QImage *image, TGraphicControl *g, const QRegion &zone)
        : image_(image), g_(g), zone_(zone) {}
    QImage *ImageCible() override { return image_; }
    QPoint Origine() const override { return QPoint(g_->Left(), g_->Top()); }
    QRegion Decoupe() const override {
        return zone_.translated(-g_->Left(), -g_->Top()) & QRect(0, 0, g_->Width(), g_->Height());
    }

  private:
    QImage *image_;
    TGraphicControl *g_;
    QRegion zone_;
};

} // namespace

TGraphicControl::TGraphicControl(TComponent *AOwner)
    : TControl(AOwner), cible_(std::make_unique<Cible>(this)),
      canvas_(std::make_unique<TCanvas>(cible_.get())) {
    controlStyle_ = controlStyle_ >> csAcceptsControls;
}

TGraphicControl::~TGraphicControl() {
    OublieAccessible(this);
}

void TGraphicControl::PeintDans(const QRegion &zone) {
    CibleZone cible(Parent()->ImageSurface(), this, zone);
    TCibleDessin *hors = canvas_->Cible();
    canvas_->SetCible(&cible);
    AppelGestionnaire([this] { Paint(); });
    canvas_->SetCible(hors);
}

// Opaque : peint tout de suite par-dessus ce qui est là, sans effacer ;
// sinon, la zone du parent est ré-exposée tout de suite.
void TGraphicControl::Repaint() {
    TWinControl *p = Parent();
    if (!p || !Visible()) return;
    if (ControlStyle().Contains(csOpaque)) {
        p->PeintControleGraphique(this);
    } else {
        Invalidate();
        p->Update();
    }
}
