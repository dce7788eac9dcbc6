#pragma once
// The backup joined to the main window.

class TMainForm;

// Connects the backup panel's boxes and its two commands, Backup and Restore, and hands the
// shell the backup's hooks: the boxes filled from the backup categories at the first
// activation, and the figures beside them blanked while no phone is attached.
void ConnectBackup(TMainForm& form);
