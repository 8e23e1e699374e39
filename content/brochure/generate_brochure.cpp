// Build-time generator of the brochure: target pictures, page images and the PDF.
//   generate_brochure TARGET_DIR PAGE_DIR PDF_FILE

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "content/brochure/brochure_document.h"

// Exits with 2 for a wrong argument count, 1 for a failed write and 0 once everything is written.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: generate_brochure TARGET_DIR PAGE_DIR PDF_FILE\n";
        return 2;
    }
    const std::filesystem::path targets = argv[1];
    const std::filesystem::path pages = argv[2];
    std::error_code error;
    std::filesystem::create_directories(targets, error);
    std::filesystem::create_directories(pages, error);
    std::string problem;
    // The order matters: WriteBrochure takes the pictures that WriteTargetPictures has just put in
    // the same folder. The || skips it when they fail, so the message printed is about the first
    // failure.
    if (!content::WriteTargetPictures(targets, problem) || !content::WriteBrochure(targets, argv[3], pages, problem)) {
        std::cerr << "generate_brochure: " << problem << '\n';
        return 1;
    }
    return 0;
}
