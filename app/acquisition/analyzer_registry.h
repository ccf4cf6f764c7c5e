#pragma once
// The analyzer plug-ins the program has loaded and what each of them handles:
// analyzer name -> factory, file extension -> analyzer and document name, model
// key -> analyzer. Everything that needs an analyzer object goes through here.
//
// The program keeps one registry (g_AnalyzerRegistry), filled once on the
// user-interface thread at start-up and only read afterwards; tests build their
// own.
//
// Unloading: every analyzer object made through CreateAnalyzer holds a
// reference to the library that made it, and the registry holds one for every
// library that registered. A library is closed only when both are gone, so the
// registry may go away before or after the data managers and history files that
// hold analyzer objects: each library is freed after the last object it made
// has been deleted, never while its code may still run.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer_interface.h"

namespace acquisition {

// Deletes an analyzer object through its virtual destructor (the code of the
// library that made it), then lets go of that library.
class AnalyzerDeleter {
public:
    AnalyzerDeleter() = default;
    explicit AnalyzerDeleter(std::shared_ptr<void> library) : library_(std::move(library)) {}
    void operator()(IAnalyzer* analyzer) {
        delete analyzer;
        // reset() keeps the deleter: the library must not wait for that.
        library_.reset();
    }

private:
    std::shared_ptr<void> library_;
};

// An owned analyzer object that keeps its library loaded.
using AnalyzerPtr = std::unique_ptr<IAnalyzer, AnalyzerDeleter>;

class CAnalyzerRegistry {
public:
    CAnalyzerRegistry() = default;
    CAnalyzerRegistry(const CAnalyzerRegistry&) = delete;
    CAnalyzerRegistry& operator=(const CAnalyzerRegistry&) = delete;

    // Walks the folder and its subfolders (entries in name order, a subfolder
    // where it stands in that order; symbolic links to folders are not
    // followed) and passes every file to LoadAnalyzer. A later registration
    // under a key already known replaces the earlier one, so among plug-ins that
    // register the same extension or model the one found last wins.
    void LoadAnalyzerFolder(const std::string& folder);

    // Examines one file: an ELF shared object is loaded (by absolute path) and
    // registered when it exports GetRegisterInfo and that gives a non-empty name
    // and a factory; its extensions are registered when it exports both
    // GetFilter and GetDocString, its model keys when it exports GetDevice. A
    // file that is not loaded or registers nothing is let go. True when the
    // library registered.
    bool LoadAnalyzer(const std::string& path);

    // A new object of the analyzer registered under exactly this name; empty
    // when there is none or its factory gives none.
    AnalyzerPtr CreateAnalyzer(const std::string& name) const;

    // The analyzer registered for a file extension (without the dot, any case);
    // empty when none.
    std::string AnalyzerForExtension(std::string_view extension) const;

    // The document-template name registered for a file extension (any case);
    // empty when none.
    std::string GetDocStringForExt(std::string_view extension) const;

    // The analyzer registered for a model key (exact case); empty when none.
    std::string AnalyzerForModel(const std::string& modelKey) const;

    // The filter of the open-file dialog: "All History Files|*.A;*.B;|A|*.A|B|*.B||"
    // over the registered extensions (as their plug-ins wrote them) in the
    // order of their keys; empty when no extension is registered.
    std::string BuildHistoryFilter() const;

private:
    struct Registration {
        AnalyzerFactory factory = nullptr;
        std::shared_ptr<void> library;
    };
    struct FileType {
        std::string extension;  // as the plug-in registered it
        std::string analyzer;
        std::string docString;
    };

    std::map<std::string, Registration> analyzers_;
    // Keyed by ExtensionKey: the extension -> analyzer and extension -> document
    // name maps are always written together, so they share one entry.
    std::map<std::string, FileType> fileTypes_;
    std::map<std::string, std::string> modelAnalyzers_;
    std::vector<std::shared_ptr<void>> libraries_;
};

// The program's registry.
CAnalyzerRegistry& g_AnalyzerRegistry();

// The folder the program loads its analyzers from: ProgramFolder() + "Analyzer/".
std::string AnalyzerFolder();

}  // namespace acquisition
