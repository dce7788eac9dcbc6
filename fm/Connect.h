#pragma once
// The file manager joined to the main window.

class TMainForm;

// Connects the file manager's handlers to their actions and signals, gives the file list its
// columns and pictures, and hands the shell the file manager's hooks: the chosen node of the
// "File Manager" branch and its part of the wipe while no phone is attached.
void ConnectFileManager(TMainForm& form);
