#pragma once
// The pictures of the wizard's windows, by their resource names ("ICO_ACCESS" ...): the
// desktop style's own icons for the common actions, and small drawn badges for the
// kinds of connection and the pages. An unknown name gives an empty icon.
#include <QIcon>
#include <QString>

namespace Dravello {

QIcon GetResPicture(const QString& name);
// The picture of a kind of connection (enConnectionType); empty for any other kind.
QIcon kindPicture(long kind);

} // namespace Dravello
