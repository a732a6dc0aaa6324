// Dessine toutes les images du jeu (cases, pions, logo, glyphes, icône) et les
// écrit en PNG 24 bits dans <dossier>/images, plus l'icône Windows <dossier>/tavilo.ico.
// Les PNG produits sont conservés dans le dépôt : le jeu ne les redessine pas.
//
// Usage : dessine_images [dossier]   (par défaut, le dossier source ressources/)
//
// Transparence : le jeu efface la couleur du pixel en bas à gauche de chaque image
// transparente et de chaque glyphe ; ce pixel doit donc valoir exactement la couleur
// de fond, et aucune autre partie du dessin ne doit la reproduire par hasard.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#ifndef DOSSIER_RESSOURCES_DEFAUT
#define DOSSIER_RESSOURCES_DEFAUT "."
#endif

namespace {

// Couleurs imposées par la fiche de la fenêtre.
const QColor VERT_CASE(99, 185, 101);     // milieu d'une case vide
const QColor FOND_DISQUES(224, 223, 227); // fond transparent des deux icônes de pions
const QColor FOND_LOGO(230, 230, 230);    // fond transparent du logo
const QColor OLIVE(128, 128, 0);          // fond transparent des glyphes

const int TAILLE_CASE = 46;
const int TAILLE_ICONE_PION = 28;
const int LARGEUR_LOGO = 121, HAUTEUR_LOGO = 26;
const int TAILLE_GLYPHE = 16;

QImage nouvelleImage(int l, int h, const QColor &fond) {
    QImage img(l, h, QImage::Format_RGB32);
    img.fill(fond);
    return img;
}

QColor melange(const QColor &a, const QColor &b, double t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                            a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

// ---------------------------------------------------------------------------
// Case verte en relief.

// Case de côté `cote` au coin (x0, y0), tracée pixel par pixel pour rester nette :
// un biseau clair en haut et à gauche, sombre en bas et à droite (le coin en haut à
// droite et celui en bas à gauche vont au côté sombre, comme un bouton). Posées côte
// à côte, les cases dessinent ainsi une grille légèrement saillante.
void dessineCase(QImage &img, int x0, int y0, int cote) {
    const int biseau = std::max(1, int(std::lround(cote / 23.0)));
    // Du bord vers l'intérieur : la ligne la plus marquée d'abord.
    const QColor clairBord(168, 228, 166), clairDedans(130, 207, 130);
    const QColor sombreBord(34, 96, 39), sombreDedans(68, 144, 71);
    // Face : léger dégradé vertical centré sur le vert de référence.
    const QColor faceHaut(106, 192, 108), faceBas(92, 178, 94);

    for (int y = 0; y < cote; ++y) {
        for (int x = 0; x < cote; ++x) {
            const int dHautGauche = std::min(x, y);
            const int dBasDroite = std::min(cote - 1 - x, cote - 1 - y);
            QColor c;
            if (dBasDroite < biseau && dBasDroite <= dHautGauche) {
                c = biseau == 1
                        ? sombreBord
                        : melange(sombreBord, sombreDedans, double(dBasDroite) / (biseau - 1));
            } else if (dHautGauche < biseau) {
                c = biseau == 1
                        ? clairBord
                        : melange(clairBord, clairDedans, double(dHautGauche) / (biseau - 1));
            } else {
                const double t = double(y - biseau) / std::max(1, cote - 2 * biseau - 1);
                c = melange(faceHaut, faceBas, t);
            }
            img.setPixelColor(x0 + x, y0 + y, c);
        }
    }
}

// ---------------------------------------------------------------------------
// Pions ombrés.

struct TeintesPion {
    QColor reflet, milieu, bord;  // dégradé de la face, du reflet au bord
    QColor lisereHaut, lisereBas; // le liseré, éclairé en haut à gauche
    QColor contour;               // fine ligne qui détache le pion du fond
};

const TeintesPion PION_BLANC{QColor(255, 255, 255), QColor(240, 240, 238), QColor(200, 200, 198),
                             QColor(255, 255, 255), QColor(226, 226, 224), QColor(90, 90, 88, 150)};
const TeintesPion PION_NOIR{QColor(112, 112, 116), QColor(48, 48, 51), QColor(14, 14, 16),
                            QColor(150, 150, 154), QColor(72, 72, 76), QColor(0, 0, 0, 160)};
// Icônes du panneau : le chiffre blanc des Noirs se lit sur un gris foncé, le chiffre
// noir des Blancs sur un blanc cerclé de gris.
const TeintesPion ICONE_NOIR{QColor(128, 128, 132), QColor(70, 70, 74), QColor(40, 40, 43),
                             QColor(150, 150, 154), QColor(58, 58, 62), QColor(20, 20, 22, 200)};
const TeintesPion ICONE_BLANC{QColor(255, 255, 255), QColor(250, 250, 250),
                              QColor(226, 226, 228), QColor(170, 170, 174),
                              QColor(120, 120, 124), QColor(96, 96, 100, 220)};

// Pion de rayon r centré en c ; `ombre` pose une ombre portée douce sur le fond.
void dessinePion(QPainter &p, QPointF c, double r, const TeintesPion &t, bool ombre) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);

    if (ombre) {
        const QPointF co = c + QPointF(0.07 * r, 0.10 * r);
        QRadialGradient g(co, r * 1.06);
        g.setColorAt(0.0, QColor(0, 0, 0, 110));
        g.setColorAt(0.86, QColor(0, 0, 0, 90));
        g.setColorAt(1.0, QColor(0, 0, 0, 0));
        p.setBrush(g);
        p.drawEllipse(co, r * 1.06, r * 1.06);
    }

    // Face : dégradé radial dont le foyer est décalé vers la lumière (en haut à gauche).
    QRadialGradient face(c, r, c + QPointF(-0.38 * r, -0.42 * r));
    face.setColorAt(0.0, t.reflet);
    face.setColorAt(0.55, t.milieu);
    face.setColorAt(1.0, t.bord);
    p.setBrush(face);
    p.drawEllipse(c, r, r);

    // Liseré : anneau éclairé en haut à gauche, plus terne en bas à droite.
    const double epaisseur = std::max(1.0, 0.10 * r);
    QLinearGradient lis(c + QPointF(-r, -r), c + QPointF(r, r));
    lis.setColorAt(0.0, t.lisereHaut);
    lis.setColorAt(1.0, t.lisereBas);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(lis), epaisseur));
    const double rl = r - 0.35 - epaisseur / 2;
    p.drawEllipse(c, rl, rl);

    // Contour fin, pour détacher le pion du vert ou du gris clair.
    p.setPen(QPen(t.contour, 0.9));
    p.drawEllipse(c, r - 0.45, r - 0.45);
    p.restore();
}

QImage caseAvecPion(const TeintesPion *pion) {
    QImage img = nouvelleImage(TAILLE_CASE, TAILLE_CASE, VERT_CASE);
    dessineCase(img, 0, 0, TAILLE_CASE);
    if (pion) {
        QPainter p(&img);
        dessinePion(p, QPointF(TAILLE_CASE / 2.0 - 0.5, TAILLE_CASE / 2.0 - 0.5), 18.5, *pion,
                    true);
    }
    return img;
}

QImage iconePion(const TeintesPion &t) {
    QImage img = nouvelleImage(TAILLE_ICONE_PION, TAILLE_ICONE_PION, FOND_DISQUES);
    QPainter p(&img);
    dessinePion(p, QPointF(14.0, 14.0), 13.0, t, false);
    return img;
}

// ---------------------------------------------------------------------------
// Logo : « TAVILO » en capitales épaisses, tracées à la main pour ne dépendre
// d'aucune police installée.

const double HAUT_LETTRE = 18.0; // hauteur des capitales
const double TRAIT = 5.0;        // graisse des fûts

QPainterPath lettre(char l, double &largeur) {
    const double H = HAUT_LETTRE, w = TRAIT;
    QPainterPath c;
    c.setFillRule(Qt::OddEvenFill);
    switch (l) {
    case 'T':
        largeur = 17;
        c.addRect(0, 0, 17, w);
        c.addRect(6, w, w, H - w);
        c.setFillRule(Qt::WindingFill);
        break;
    case 'A':
        largeur = 19;
        c.addPolygon(QPolygonF({{6.5, 0},
                                {12.5, 0},
                                {19, H},
                                {13.6, H},
                                {12.8, 15.6},
                                {6.2, 15.6},
                                {5.4, H},
                                {0, H},
                                {6.5, 0}}));
        c.addPolygon(QPolygonF({{9.5, 5.0}, {11.65, 12.6}, {7.35, 12.6}, {9.5, 5.0}}));
        break;
    case 'V':
        largeur = 19;
        c.addPolygon(QPolygonF(
            {{0, 0}, {5.6, 0}, {9.5, 12.6}, {13.4, 0}, {19, 0}, {12.5, H}, {6.5, H}, {0, 0}}));
        break;
    case 'I':
        largeur = w + 1;
        c.addRect(0, 0, w + 1, H);
        break;
    case 'L':
        largeur = 14;
        c.addRect(0, 0, w + 1, H);
        c.addRect(w + 1, H - w, 14 - w - 1, w);
        c.setFillRule(Qt::WindingFill);
        break;
    case 'O':
        largeur = 18;
        c.addRoundedRect(QRectF(0, 0, 18, H), 8.0, 8.5);
        c.addRoundedRect(QRectF(w + 0.5, w - 0.5, 18 - 2 * w - 1, H - 2 * w + 1), 2.2, 3.2);
        break;
    default:
        largeur = 0;
    }
    return c;
}

QImage logo() {
    const char *nom = "TAVILO";
    const double espace = 3.0;
    const QPointF ombre(2.0, 2.0);

    QPainterPath texte;
    double x = 0;
    for (const char *l = nom; *l; ++l) {
        double largeur = 0;
        QPainterPath p = lettre(*l, largeur);
        texte.addPath(p.simplified().translated(x, 0));
        x += largeur + espace;
    }
    const double largeurTexte = x - espace;
    // Centré horizontalement (ombre comprise) ; deux lignes de fond libres en bas.
    const double x0 = std::floor((LARGEUR_LOGO - largeurTexte - ombre.x()) / 2.0);
    const double y0 = 3.0;
    texte.translate(x0, y0);

    QImage img = nouvelleImage(LARGEUR_LOGO, HAUTEUR_LOGO, FOND_LOGO);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);

    p.setBrush(QColor(58, 44, 30));
    p.drawPath(texte.translated(ombre));

    // Beige plus clair en haut, plus doré en bas : les lettres prennent du volume.
    QLinearGradient beige(0, y0, 0, y0 + HAUT_LETTRE);
    beige.setColorAt(0.0, QColor(246, 232, 196));
    beige.setColorAt(0.5, QColor(228, 206, 158));
    beige.setColorAt(1.0, QColor(204, 176, 122));
    // Contour brun d'un pixel, pris à l'intérieur des lettres pour garder leurs
    // bords droits alignés sur la grille.
    QPainterPathStroker trait;
    trait.setWidth(2.0);
    trait.setJoinStyle(Qt::MiterJoin);
    const QPainterPath interieur = texte.subtracted(trait.createStroke(texte));
    p.setBrush(QColor(112, 82, 46));
    p.drawPath(texte);
    p.setBrush(beige);
    p.drawPath(interieur);
    return img;
}

// ---------------------------------------------------------------------------
// Glyphes 16 couleurs, dessinés pixel par pixel : un lissage mêlerait l'olive aux
// bords et laisserait un liseré verdâtre une fois le fond effacé.

QColor couleurPalette(char ch) {
    switch (ch) {
    case '.':
        return OLIVE;
    case 'K':
        return QColor(0, 0, 0);
    case 'M':
        return QColor(128, 0, 0);
    case 'R':
        return QColor(255, 0, 0);
    case 'W':
        return QColor(255, 255, 255);
    case 'S':
        return QColor(192, 192, 192);
    case 'G':
        return QColor(128, 128, 128);
    case 'N':
        return QColor(0, 0, 128);
    case 'T':
        return QColor(0, 128, 128);
    case 'Y':
        return QColor(255, 255, 0);
    default:
        return QColor(255, 0, 255); // caractère inconnu : voyant
    }
}

QImage depuisDessin(const char *const lignes[TAILLE_GLYPHE], bool miroir = false) {
    QImage img = nouvelleImage(TAILLE_GLYPHE, TAILLE_GLYPHE, OLIVE);
    for (int y = 0; y < TAILLE_GLYPHE; ++y)
        for (int x = 0; x < TAILLE_GLYPHE; ++x) {
            const char ch = lignes[y][miroir ? TAILLE_GLYPHE - 1 - x : x];
            img.setPixelColor(x, y, couleurPalette(ch));
        }
    return img;
}

// Image grisée d'un bouton désactivé : les traits foncés deviennent gris, le clair
// disparaît dans le fond, et un reflet blanc décalé d'un pixel grave le dessin.
QImage grisee(const QImage &normale) {
    QImage g = nouvelleImage(normale.width(), normale.height(), OLIVE);
    std::vector<bool> trait(size_t(normale.width() * normale.height()), false);
    for (int y = 0; y < normale.height(); ++y)
        for (int x = 0; x < normale.width(); ++x) {
            const QColor c = normale.pixelColor(x, y);
            if (c == OLIVE) continue;
            if (qGray(c.rgb()) < 160) trait[size_t(y * normale.width() + x)] = true;
        }
    const QColor gris(128, 128, 128), blanc(255, 255, 255);
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x)
            if (trait[size_t(y * g.width() + x)]) {
                g.setPixelColor(x, y, gris);
                if (x + 1 < g.width() && y + 1 < g.height() &&
                    !trait[size_t((y + 1) * g.width() + x + 1)])
                    g.setPixelColor(x + 1, y + 1, blanc);
            }
    // Le reflet ne doit jamais recouvrir un trait : on repasse le gris par-dessus.
    for (int y = 0; y < g.height(); ++y)
        for (int x = 0; x < g.width(); ++x)
            if (trait[size_t(y * g.width() + x)]) g.setPixelColor(x, y, gris);
    return g;
}

// Glyphe à deux images côte à côte : normale, puis désactivée.
QImage glypheDouble(const QImage &normale) {
    QImage img = nouvelleImage(2 * TAILLE_GLYPHE, TAILLE_GLYPHE, OLIVE);
    QPainter p(&img);
    p.drawImage(0, 0, normale);
    p.drawImage(TAILLE_GLYPHE, 0, grisee(normale));
    return img;
}

// Passer son tour : panneau d'interdiction rouge sur un point d'exclamation noir.
const char *const DESSIN_PASSER[TAILLE_GLYPHE] = {
    "................", ".....RRRRRR.....", "...RRRRRRRRRR...", "..RRR..KK..RRR..",
    "..RRRR.KK...RR..", ".RR..RRKK....RR.", ".RR...RRK....RR.", ".RR....RR....RR.",
    ".RR....KRR...RR.", ".RR....KKRR..RR.", ".RR.......RR.RR.", "..RR...KK..RRR..",
    "..RRR..KK..RRR..", "...RRRRRRRRRR...", ".....RRRRRR.....", "................",
};

// Montrer les cases jouables : ambulance blanche, croix rouge, gyrophare rouge.
const char *const DESSIN_AMBULANCE[TAILLE_GLYPHE] = {
    "....RRR.........", "..R.RRR.R.......", "....MMM.........", "KKKKKKKKKKK.....",
    "KWWWWRWWWWK.....", "KWWWWRWWWWKKKK..", "KWWRRRRRWWKWNNK.", "KWWWWRWWWWKWNNNK",
    "KWWWWRWWWWKWWWWK", "KWWWWWWWWWKWWWWK", "KSSSSSSSSSSSSSSK", "KKKKKKKKKKKKKKKK",
    "..KKK......KKK..", "..KSK......KSK..", "..KKK......KKK..", "................",
};

// Navigation : triangle rouge vers la gauche ; les autres s'en déduisent par miroir.
const char *const DESSIN_RECULER[TAILLE_GLYPHE] = {
    "................", "................", "..........R.....", ".........RR.....",
    "........RRR.....", ".......RRRR.....", "......RRRRR.....", ".....RRRRRR.....",
    "......RRRRR.....", ".......RRRR.....", "........RRR.....", ".........RR.....",
    "..........R.....", "................", "................", "................",
};

// Début de partie : barre rouge puis triangle vers la gauche.
const char *const DESSIN_DEBUT[TAILLE_GLYPHE] = {
    "................", "................", "...RR.......R...", "...RR......RR...",
    "...RR.....RRR...", "...RR....RRRR...", "...RR...RRRRR...", "...RR..RRRRRR...",
    "...RR...RRRRR...", "...RR....RRRR...", "...RR.....RRR...", "...RR......RR...",
    "...RR.......R...", "................", "................", "................",
};

// ---------------------------------------------------------------------------
// Icône : quatre cases du damier avec la position de départ.

QImage icone(int cote) {
    QImage img = nouvelleImage(cote, cote, VERT_CASE);
    const int demi = cote / 2;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            dessineCase(img, i * demi, j * demi, demi);
    QPainter p(&img);
    const double r = demi * 0.40;
    const double m = demi / 2.0 - 0.5; // centre d'une case, le biseau compris
    dessinePion(p, QPointF(m, m), r, PION_BLANC, true);
    dessinePion(p, QPointF(demi + m, m), r, PION_NOIR, true);
    dessinePion(p, QPointF(m, demi + m), r, PION_NOIR, true);
    dessinePion(p, QPointF(demi + m, demi + m), r, PION_BLANC, true);
    return img;
}

// Fichier .ico : BMP 32 bits pour les petites tailles (lisibles partout), PNG pour 256.
QByteArray fichierIco(const std::vector<QImage> &images) {
    std::vector<QByteArray> donnees;
    for (const QImage &source : images) {
        const QImage im = source.convertToFormat(QImage::Format_ARGB32);
        QByteArray d;
        if (im.width() >= 256) {
            QBuffer b(&d);
            b.open(QIODevice::WriteOnly);
            im.convertToFormat(QImage::Format_RGB888).save(&b, "PNG");
        } else {
            const int l = im.width(), h = im.height();
            const int ligneMasque = ((l + 31) / 32) * 4;
            auto ajoute32 = [&d](quint32 v) {
                v = qToLittleEndian(v);
                d.append(reinterpret_cast<const char *>(&v), 4);
            };
            auto ajoute16 = [&d](quint16 v) {
                v = qToLittleEndian(v);
                d.append(reinterpret_cast<const char *>(&v), 2);
            };
            ajoute32(40); // taille de l'en-tête
            ajoute32(quint32(l));
            ajoute32(quint32(2 * h)); // image puis masque
            ajoute16(1);
            ajoute16(32);
            ajoute32(0); // sans compression
            ajoute32(quint32(l * h * 4 + ligneMasque * h));
            ajoute32(0);
            ajoute32(0);
            ajoute32(0);
            ajoute32(0);
            for (int y = h - 1; y >= 0; --y) // lignes de bas en haut
                for (int x = 0; x < l; ++x) {
                    const QRgb c = im.pixel(x, y);
                    const char bgra[4] = {char(qBlue(c)), char(qGreen(c)), char(qRed(c)),
                                          char(qAlpha(c))};
                    d.append(bgra, 4);
                }
            d.append(QByteArray(ligneMasque * h, '\0')); // masque : tout opaque
        }
        donnees.push_back(d);
    }

    QByteArray ico;
    auto ajoute16 = [&ico](quint16 v) {
        v = qToLittleEndian(v);
        ico.append(reinterpret_cast<const char *>(&v), 2);
    };
    auto ajoute32 = [&ico](quint32 v) {
        v = qToLittleEndian(v);
        ico.append(reinterpret_cast<const char *>(&v), 4);
    };
    ajoute16(0);
    ajoute16(1); // icône
    ajoute16(quint16(images.size()));
    quint32 position = 6 + 16 * quint32(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const int c = images[i].width();
        ico.append(char(c >= 256 ? 0 : c));
        ico.append(char(c >= 256 ? 0 : c));
        ico.append(char(0)); // pas de palette
        ico.append(char(0));
        ajoute16(1);
        ajoute16(32);
        ajoute32(quint32(donnees[i].size()));
        ajoute32(position);
        position += quint32(donnees[i].size());
    }
    for (const QByteArray &d : donnees)
        ico.append(d);
    return ico;
}

// ---------------------------------------------------------------------------

bool ecrit(const QDir &dossier, const QString &nom, const QImage &img, const QColor *fond) {
    if (fond && img.pixelColor(0, img.height() - 1) != *fond) {
        std::fprintf(stderr, "%s : le pixel en bas à gauche n'est pas la couleur de fond\n",
                     qPrintable(nom));
        return false;
    }
    const QString chemin = dossier.filePath(nom);
    if (!img.convertToFormat(QImage::Format_RGB888).save(chemin, "PNG")) {
        std::fprintf(stderr, "%s : écriture impossible\n", qPrintable(chemin));
        return false;
    }
    std::printf("%s (%dx%d)\n", qPrintable(chemin), img.width(), img.height());
    return true;
}

} // namespace

int main(int argc, char **argv) {
    const QDir racine(QString::fromLocal8Bit(argc > 1 ? argv[1] : DOSSIER_RESSOURCES_DEFAUT));
    if (!racine.mkpath("images")) {
        std::fprintf(stderr, "impossible de créer %s/images\n", qPrintable(racine.path()));
        return 1;
    }
    const QDir images(racine.filePath("images"));

    bool ok = true;
    ok &= ecrit(images, "img_vide.png", caseAvecPion(nullptr), nullptr);
    ok &= ecrit(images, "img_pb.png", caseAvecPion(&PION_BLANC), nullptr);
    ok &= ecrit(images, "img_pn.png", caseAvecPion(&PION_NOIR), nullptr);
    ok &= ecrit(images, "disque_noir.png", iconePion(ICONE_NOIR), &FOND_DISQUES);
    ok &= ecrit(images, "disque_blanc.png", iconePion(ICONE_BLANC), &FOND_DISQUES);
    ok &= ecrit(images, "logo.png", logo(), &FOND_LOGO);
    ok &= ecrit(images, "glyphe_passer.png", glypheDouble(depuisDessin(DESSIN_PASSER)), &OLIVE);
    ok &=
        ecrit(images, "glyphe_jouables.png", glypheDouble(depuisDessin(DESSIN_AMBULANCE)), &OLIVE);
    ok &= ecrit(images, "glyphe_debut.png", depuisDessin(DESSIN_DEBUT), &OLIVE);
    ok &= ecrit(images, "glyphe_reculer.png", depuisDessin(DESSIN_RECULER), &OLIVE);
    ok &= ecrit(images, "glyphe_avancer.png", depuisDessin(DESSIN_RECULER, true), &OLIVE);
    ok &= ecrit(images, "glyphe_fin.png", depuisDessin(DESSIN_DEBUT, true), &OLIVE);

    ok &= ecrit(images, "icone.png", icone(32), nullptr);
    std::vector<QImage> pourIco;
    for (int cote : {16, 24, 32, 48, 64, 128, 256}) {
        const QImage im = icone(cote);
        if (cote != 32 && cote != 24)
            ok &= ecrit(images, QString("icone_%1.png").arg(cote), im, nullptr);
        if (cote != 64 && cote != 128) pourIco.push_back(im);
    }
    QFile ico(racine.filePath("tavilo.ico"));
    if (ico.open(QIODevice::WriteOnly) && ico.write(fichierIco(pourIco)) > 0) {
        std::printf("%s\n", qPrintable(ico.fileName()));
    } else {
        std::fprintf(stderr, "%s : écriture impossible\n", qPrintable(ico.fileName()));
        ok = false;
    }
    return ok ? 0 : 1;
}
