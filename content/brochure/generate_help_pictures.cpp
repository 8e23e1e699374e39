// Build-time generator of the help popups' pictures.
//   generate_help_pictures FOLDER

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "content/brochure/help_pictures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: generate_help_pictures FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // Creates missing parent folders too; a folder that already exists is kept.
    std::filesystem::create_directories(folder, error);
    std::string problem;
    // Writing stops at the first picture that fails, so `problem` names that file, and pictures
    // written before it stay in the folder.
    if (!content::WriteHelpPictures(folder, problem)) {
        std::cerr << "generate_help_pictures: " << problem << '\n';
        return 1;
    }
    return 0;
}
