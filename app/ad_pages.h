// The advertisements of the ads page and the pack-progress page, and the pack run's counter.
#pragma once

struct App;

// Binds the browser boxes' progress and page-loaded events while the main window loads.
void bindAdPages(App& app);

// Loads a newly chosen advertisement into the ads page, on a worker thread; a load still under
// way is superseded. Start-up and each opening of the ads category call it.
void loadAdsPageAd(App& app);

// The first two steps of a pack run, on its thread: a newly chosen advertisement for the
// pack-progress page (the run waits for the choice), then the pack counter's page.
void loadPackPageAd(App& app);
void countPackRun(App& app);
