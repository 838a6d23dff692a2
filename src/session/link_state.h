// The serial link as a session knows it: closed, open, or open but found gone by the device
// library (an unplugged adapter) and not yet closed.
#pragma once

enum class LinkState { Closed, Open, Lost };
