#pragma once
// The program's three global lists live in different libraries (the phone model and the
// feature catalogue), where the language fixes no order between them. These priorities give
// them one: they are made before anything else, SeemBuffers first, then SeemCategories, then
// Disks, and destroyed after the message loop in the reverse order.

#define ZANFOR_GLOBAL_LIST(position) __attribute__((init_priority(1000 + (position))))

#define ZANFOR_SEEM_BUFFERS_ORDER ZANFOR_GLOBAL_LIST(1)
#define ZANFOR_SEEM_CATEGORIES_ORDER ZANFOR_GLOBAL_LIST(2)
#define ZANFOR_DISKS_ORDER ZANFOR_GLOBAL_LIST(3)
