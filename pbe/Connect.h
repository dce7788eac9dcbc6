#pragma once
// The phonebook reader joined to the main window.

class TMainForm;

// Connects the phonebook reader's two commands, Open and Export, and its list's drop.
void ConnectPhonebook(TMainForm& form);
