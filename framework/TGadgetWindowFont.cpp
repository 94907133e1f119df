/*
 * Sets its attributes on the QFont base itself; families are tried in order, the desktop's general
 * font second.
 */
#include "framework/TGadgetWindowFont.h"

#include <QFontDatabase>
#include <QStringList>

TGadgetWindowFont::TGadgetWindowFont(int pointSize)
{
    setFamilies({QStringLiteral("MS Sans Serif"), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()});
    setStyleHint(QFont::SansSerif);
    setPointSize(pointSize);
    setWeight(QFont::Normal);
    setFixedPitch(false);
}
