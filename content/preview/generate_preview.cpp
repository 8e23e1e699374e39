// Build-time generator of the preview screen's pictures.
//   generate_preview FOLDER

#include <iostream>
#include <string>

#include "content/preview/preview_art.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: generate_preview FOLDER\n";
        return 2;
    }
    std::string problem;
    if (!content::WritePreviewPictures(argv[1], problem)) {
        std::cerr << "generate_preview: " << problem << '\n';
        return 1;
    }
    return 0;
}
