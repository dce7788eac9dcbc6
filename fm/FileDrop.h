#pragma once
// Local files dropped on the file list lvFM (Qt drag and drop of text/uri-list). A drop is
// taken only while the list accepts drops (a phone is connected), no phone command runs and the
// list shows a directory; the upload then runs as a command of its own, after the drop event
// has returned, so that the program the files came from is not kept waiting. A drag that began
// in this program (phone files dragged out of this very list) is not taken.

class TMainForm;

// Takes drops of local files on the file list and its viewport, for an upload.
void WatchFileDrops(TMainForm& form);
