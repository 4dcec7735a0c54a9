#pragma once
// What running a command does to the world, and who runs it: what a host needs to decide whether
// a call may go ahead on its own or needs a person's yes. Each command declares both beside its
// about text, and an argument that raises its command's effect for a call declares that beside
// itself; the form holds no contradiction (a command that only reads destroys nothing, and
// reading again changes nothing more).

#include <cstdint>

namespace tavrin {

/// Whether a command that writes may destroy or stop something, or only adds.
enum class Change : std::uint8_t { may_destroy, only_adds };

/// Whether calling a command again with the same arguments may change more, or changes nothing
/// more than the first call did.
enum class Repeat : std::uint8_t { may_change_more, changes_nothing_more };

/// Whether a command may reach beyond the agents' own machine (other hosts, remote services, a
/// model that acts), or stays within tavrin's own state on it.
enum class Reach : std::uint8_t { open_world, own_machine };

/// What a command does to the world.
class Effect {
 public:
  // Every command declares its effect: a declaration that leaves it out stops the build here.
  Effect() = delete;

  /// Only reads: it changes nothing, however often it is called.
  [[nodiscard]] static constexpr Effect reads(Reach reach) noexcept { return {true, {}, {}, reach}; }
  /// Writes: what it may do, what calling it again does, and how far it reaches.
  [[nodiscard]] static constexpr Effect writes(Change change, Repeat repeat, Reach reach) noexcept {
    return {false, change, repeat, reach};
  }
  /// What may be assumed of a command whose texts do not tell: it may destroy, may change more
  /// each time and may reach beyond the machine.
  [[nodiscard]] static constexpr Effect unknown() noexcept {
    return writes(Change::may_destroy, Repeat::may_change_more, Reach::open_world);
  }

  [[nodiscard]] constexpr bool read_only() const noexcept { return read_only_; }
  /// May destroy or stop something; never for a command that only reads.
  [[nodiscard]] constexpr bool destructive() const noexcept {
    return !read_only_ && change_ == Change::may_destroy;
  }
  /// Calling it again with the same arguments changes nothing more; always for one that reads.
  [[nodiscard]] constexpr bool idempotent() const noexcept {
    return read_only_ || repeat_ == Repeat::changes_nothing_more;
  }
  [[nodiscard]] constexpr bool open_world() const noexcept { return reach_ == Reach::open_world; }

  /// What doing this and `other` in one call does: each hint at the larger of the two (it
  /// writes if either does, destroys if either may, may change more if either may, and reaches
  /// beyond the machine if either does). Only reading on this machine adds nothing.
  [[nodiscard]] constexpr Effect with(const Effect& other) const noexcept {
    const Reach reach = open_world() || other.open_world() ? Reach::open_world : Reach::own_machine;
    if (read_only() && other.read_only()) return reads(reach);
    return writes(destructive() || other.destructive() ? Change::may_destroy : Change::only_adds,
                  idempotent() && other.idempotent() ? Repeat::changes_nothing_more : Repeat::may_change_more,
                  reach);
  }

  friend constexpr bool operator==(const Effect& a, const Effect& b) noexcept {
    return a.read_only() == b.read_only() && a.destructive() == b.destructive() &&
           a.idempotent() == b.idempotent() && a.open_world() == b.open_world();
  }

 private:
  constexpr Effect(bool read_only, Change change, Repeat repeat, Reach reach) noexcept
      : read_only_(read_only), change_(change), repeat_(repeat), reach_(reach) {}

  bool read_only_;
  Change change_;
  Repeat repeat_;
  Reach reach_;
};

/// Who runs a command. Only a command that anyone runs is offered to agents as a tool.
enum class Caller : std::uint8_t {
  anyone,   ///< a person or an agent
  hook,     ///< the agent host, as one of its hooks
  spawned,  ///< tavrin itself, as a child process of its own
};

}  // namespace tavrin
