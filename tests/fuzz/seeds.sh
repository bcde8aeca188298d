# The seed folders and files of each fuzz target from the real content (kept in step with
# tests/fuzz/CMakeLists.txt), for scripts/fuzz.
declare -A fuzz_seeds=(
  [scene]="content/scenes"
  [template]="content/templates"
  [projectsettings]="content/project.json"
  [animatorcontroller]="content/anim/Zombie.json content/anim/ZombieDog.json content/anim/Soldier.json"
  [clip]="content/anim/clips"
  [png]="content/sprites"
)
