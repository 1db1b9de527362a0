#include "module_player_factory.h"

#include "platform/program_module.h"

namespace {

// Stands in when the audio module is missing: opens nothing, so every length is 0.
class SilentPlayer : public MediaPlayer {
public:
    void setFileName(const QString& fileName) override { file = fileName; }
    QString fileName() const override { return file; }
    void open() override {}
    void play() override {}
    void stop() override {}
    void close() override {}
    qint64 length() const override { return 0; }

private:
    QString file;
};

} // namespace

void ModulePlayerFactory::load() {
    if (loaded)
        return;
    // Set before the lookup, so a missing module is looked for only once and not at every call.
    loaded = true;
    if (const QFunctionPointer function =
            programModuleFunction(QString::fromLatin1(audioModuleName), audioModuleFactory))
        moduleFactory = reinterpret_cast<AudioModuleFactoryFunction*>(function)();
}

bool ModulePlayerFactory::soundOutputAvailable() {
    load();
    return moduleFactory && moduleFactory->soundOutputAvailable();
}

std::unique_ptr<MediaPlayer> ModulePlayerFactory::createPlayer() {
    load();
    if (!moduleFactory)
        return std::make_unique<SilentPlayer>();
    return moduleFactory->createPlayer();
}

std::unique_ptr<Microphone> ModulePlayerFactory::createMicrophone() {
    load();
    if (!moduleFactory)
        return std::make_unique<NoMicrophone>();
    return moduleFactory->createMicrophone();
}

DecodedAudio ModulePlayerFactory::decodeAudioFile(const QString& path) {
    load();
    if (!moduleFactory)
        return {};
    return moduleFactory->decodeAudioFile(path);
}

RepetitionScorer* ModulePlayerFactory::repetitionScorer() {
    if (!scorerLoaded) {
        scorerLoaded = true;
        if (const QFunctionPointer function =
                programModuleFunction(QString::fromLatin1(speechModuleName), speechModuleScorer))
            scorer.reset(reinterpret_cast<SpeechModuleFunction*>(function)());
    }
    return scorer.get();
}
