// Attentes des tests qui tiennent la boucle d'événements de Qt : bornées, pour
// qu'un état jamais atteint fasse échouer le test au lieu de le bloquer.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <condition_variable>
#include <functional>
#include <mutex>

// Fait tourner la boucle jusqu'à ce que la condition tienne ; faux passé la
// borne. L'appelant nomme l'état attendu dans son message d'échec :
//   EXPECT_TRUE(AttendQue([&] { … })) << "la bulle retirée";
inline bool AttendQue(const std::function<bool()> &condition, int borneMs = 5000) {
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > borneMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Feu qu'un autre fil attend et que le test donne : le travail de ce fil est
// tenu le temps que le test agisse pendant qu'il « tourne ».
class Feu {
  public:
    void Attend() {
        std::unique_lock<std::mutex> l(m_);
        cv_.wait(l, [this] { return vert_; });
    }
    void Donne() {
        {
            std::lock_guard<std::mutex> l(m_);
            vert_ = true;
        }
        cv_.notify_all();
    }

  private:
    std::mutex m_;
    std::condition_variable cv_;
    bool vert_ = false;
};
