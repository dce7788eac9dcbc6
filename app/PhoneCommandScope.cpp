/*
 * The first scope that finds no command running marks one running and owns it, while later scopes
 * enter only in Join mode and never release it.
 */
#include "app/PhoneCommandScope.h"

#include "app/Main.h"

PhoneCommandScope::PhoneCommandScope(TMainForm& form, Mode mode) : form(form) {
    if (form.PhoneCommandRunning) {
        entered = mode == Join;
        return;
    }
    entered = true;
    owner = true;
    form.PhoneCommandRunning = true;
    form.UpdateCommandState();
}

PhoneCommandScope::~PhoneCommandScope() {
    if (!owner)
        return;
    form.PhoneCommandRunning = false;
    form.UpdateCommandState();
}
