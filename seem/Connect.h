#pragma once
// Seem editing joined to the main window.

class TMainForm;

// Connects the seem editor's and the feature catalogue's handlers and hands the shell their
// hooks: loading the catalogue at the first activation, the chosen category, and their part of
// the wipe while no phone is attached.
void ConnectSeemEditing(TMainForm& form);
