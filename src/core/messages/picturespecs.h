#pragma once
// The field formats of the system (PICTURE_NUM14_2, PICTURE_DATUM, …), one
// table, looked up by the class name the windows and grids refer to.

#include "platform/ui/fieldspec.h"

#include <QStringList>
#include <QStringView>

namespace pr::core {

// The format of that class name (case ignored); an unknown name gets an
// empty 'C' format.
const pr::ui::FieldSpec& pictureSpec(QStringView className);

// Every class name, in the catalogue's order.
QStringList pictureSpecNames();

} // namespace pr::core
