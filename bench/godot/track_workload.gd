# The engine track workload of bench/engine/track_workload_bench.cpp, written for Godot 3 to
# compare the two engines on the same work: a ring of chunks, each with 30 slot triggers (10 rows
# of three lanes) holding 15 hidden blocks, moving toward the runner and recycled to the ring's
# far end with a new random layout; a magnet pulling pickups in, a lane change every 0.5 s and a
# dodge counter behind the runner; 36,000 frames. The random numbers are our engine's own
# (xoshiro128**, started from the state our Random(7) starts from) and the arithmetic is rounded
# to 32-bit floats where ours works in them, so that both engines count the same events.
# Run: godot3-server --path bench/godot --fixed-fps 60 -s track_workload.gd [--chunks N]
extends SceneTree

const FRAMES = 36000
const ROWS = 10
const LANES = 3
const BLOCKS = 15 # kinds 0..2 are pickups, the rest obstacles
const PICKUPS = 3
const CHUNK_LENGTH = 90.0
const LANE_SPACING = 3.0
const SPEED = 30.0
const LANE_SECONDS = 0.5
const MAGNET_RANGE = 20.0
const MAGNET_SPEED = 50.0
const SLOT_LAYER = 1
const RUNNER_LAYER = 2
const COUNTER_LAYER = 4

# ---- our engine's random numbers ----------------------------------------------------------------
const MASK32 = 0xFFFFFFFF
var s = [1496452567, 1674306020, 4097599004, 72105175]

func rotl(x, k):
	return ((x << k) | (x >> (32 - k))) & MASK32

func next_u32():
	var result = (rotl((s[1] * 5) & MASK32, 7) * 9) & MASK32
	var t = (s[1] << 9) & MASK32
	s[2] ^= s[0]
	s[3] ^= s[1]
	s[1] ^= s[2]
	s[0] ^= s[3]
	s[2] ^= t
	s[3] = rotl(s[3], 11)
	return result

func range_int(lo, hi):
	if hi <= lo:
		return lo
	var r = hi - lo
	var m = next_u32() * r
	var low = m & MASK32
	if low < r:
		var threshold = ((1 << 32) - r) % r
		while low < threshold:
			m = next_u32() * r
			low = m & MASK32
	return lo + (m >> 32)

# A 32-bit float, as ours computes in.
var f32_box = PoolRealArray([0.0])
func f32(x):
	f32_box[0] = x
	return f32_box[0]

# ---- the counts ---------------------------------------------------------------------------------
var enters = 0
var exits = 0
var pickups = 0
var hits = 0
var dodges = 0
var recycles = 0
var runner = null
var last = null # the chunk at the ring's far end

func lane_x(lane):
	return (lane - 1) * LANE_SPACING

func box(area, center, size):
	var shape = CollisionShape.new()
	shape.shape = BoxShape.new()
	shape.shape.extents = size * 0.5
	shape.translation = center
	area.add_child(shape)

class Slot extends Area:
	var track
	var blocks = []
	var shown = -1
	var on = false # our volume's enabled flag: off, it is in no layer and watches none
	var rest = Vector3()

	func set_on(value):
		on = value
		collision_layer = track.SLOT_LAYER if value else 0
		collision_mask = track.RUNNER_LAYER if value else 0

	func load_layout():
		hide_block()
		var roll = track.range_int(0, 10)
		if roll < 5:
			return # half the slots stay empty
		shown = track.range_int(0, track.PICKUPS) if roll < 7 else track.range_int(track.PICKUPS, track.BLOCKS)
		blocks[shown].visible = true
		set_on(true)

	func armed_obstacle():
		return shown >= track.PICKUPS and on

	func hide_block():
		set_on(false) # no exit: a taken or hit slot is not dodged
		if shown >= 0:
			blocks[shown].visible = false
		shown = -1
		translation = rest

	func on_entered(other):
		if other != track.runner:
			return # the dodge counter, whose layer this slot's volume also meets
		if shown < track.PICKUPS:
			track.pickups += 1
		else:
			track.hits += 1
		hide_block()

	func _physics_process(delta):
		if shown < 0 or shown >= track.PICKUPS:
			return
		var me = global_transform.origin
		var target = track.runner.global_transform.origin + Vector3(0, 1, 0)
		var distance = me.distance_to(target)
		if distance < track.MAGNET_RANGE and distance > 0:
			var step = track.f32(track.f32(track.MAGNET_SPEED * track.f32(delta)) / distance)
			global_transform.origin = me + (target - me) * step

class Chunk extends Spatial:
	var track
	var slots = []

	func load_layout():
		for slot in slots:
			slot.load_layout()

	func _process(delta):
		var step = track.f32(track.SPEED * track.f32(delta))
		translation.z = track.f32(translation.z - step)

	func _physics_process(_delta):
		if translation.z >= -track.CHUNK_LENGTH:
			return
		translation = track.last.translation + Vector3(0, 0, track.CHUNK_LENGTH)
		track.last = self
		track.recycles += 1
		load_layout()

class Runner extends Area:
	var track
	var since_move = 0.0
	var lane = 1

	func _process(delta):
		since_move = track.f32(since_move + track.f32(delta))
		if since_move < track.LANE_SECONDS:
			return
		since_move = track.f32(since_move - track.LANE_SECONDS)
		lane = (lane + track.range_int(1, track.LANES)) % track.LANES # always another lane
		translation.x = track.lane_x(lane)

	func on_entered(_other):
		track.enters += 1

	func on_exited(other):
		if other.on:
			track.exits += 1

class DodgeCounter extends Area:
	var track

	func on_exited(other):
		if other.armed_obstacle():
			track.dodges += 1

func build_slot(row, lane):
	var slot = Slot.new()
	slot.track = self
	slot.translation = Vector3(lane_x(lane), 0, 0)
	slot.rest = slot.translation
	box(slot, Vector3(0, 0.6, 0), Vector3(2, 2.4, 2))
	slot.set_on(false)
	for k in range(BLOCKS):
		var block = Spatial.new()
		block.visible = false
		slot.add_child(block)
		slot.blocks.append(block)
	row.add_child(slot)
	slot.connect("area_entered", slot, "on_entered")
	return slot

func build_chunk(index):
	var chunk = Chunk.new()
	chunk.track = self
	chunk.translation = Vector3(0, 0, index * CHUNK_LENGTH)
	root.add_child(chunk)
	for r in range(ROWS):
		var row = Spatial.new()
		row.translation = Vector3(0, 0, (r + 0.5) * CHUNK_LENGTH / ROWS)
		chunk.add_child(row)
		for lane in range(LANES):
			chunk.slots.append(build_slot(row, lane))
	last = chunk
	return chunk

func build_runner():
	runner = Runner.new()
	runner.track = self
	runner.collision_layer = RUNNER_LAYER
	runner.collision_mask = SLOT_LAYER
	box(runner, Vector3(0, 1, 0), Vector3(1, 2, 1))
	root.add_child(runner)
	runner.connect("area_entered", runner, "on_entered")
	runner.connect("area_exited", runner, "on_exited")

	var counter = DodgeCounter.new()
	counter.track = self
	counter.collision_layer = COUNTER_LAYER
	counter.collision_mask = SLOT_LAYER
	counter.translation = Vector3(0, 0, -5)
	box(counter, Vector3(0, 1.5, 0), Vector3(LANES * LANE_SPACING + 2, 6, 1))
	root.add_child(counter)
	counter.connect("area_exited", counter, "on_exited")

var frame = 0
var started_usec = 0
var chunks = 6

func _initialize():
	var args = OS.get_cmdline_args()
	for i in range(args.size() - 1):
		if args[i] == "--chunks":
			chunks = int(args[i + 1])
	build_runner()
	var ring = []
	for i in range(chunks):
		ring.append(build_chunk(i))
	for chunk in ring:
		chunk.load_layout()
	started_usec = OS.get_ticks_usec()

func _idle(_delta):
	frame += 1
	if frame != FRAMES:
		return false
	var seconds = (OS.get_ticks_usec() - started_usec) / 1e6
	print("godot chunks=%d frames=%d us_per_frame=%.2f enters=%d exits=%d pickups=%d hits=%d dodges=%d recycles=%d" % [chunks, frame, seconds * 1e6 / frame, enters, exits, pickups, hits, dodges, recycles])
	quit()
	return true
