#pragma once
// Administration is for administrators alone. The start window greys the
// menu items of other users, but every window of the administration and
// every write it makes asks again at the moment it runs: the signed-on user
// must have held SPRAVCA at sign-on and must still hold it in the rights
// table now.

class QWidget;

namespace pr::admin {

// True when the signed-on user (DEF_UZIVATEL) is an administrator now.
// Otherwise the user is told why, once, over `owner`, and the answer is false.
bool ADMINRIGHT(QWidget* owner = nullptr);

} // namespace pr::admin
