// The rule for writing a tool call as a command line, in JavaScript, run as a Node.js
// bridge would run it: the JavaScript block of the section "A command line for every
// record" of docs/tool-definitions.md is taken from the guide itself and imported.
//
//   node bridge_rule_test.mjs TAVRIN GUIDE TOOLS_JSON [NODE_MODULES]
//
// - Every example of every tool, and every property of every tool at the hostile values of
//   hostile_values.json (the Python test's), integers up to 2^64 - 1 among them, comes back
//   through the front end as exactly those arguments with the defaults filled in, and the rule
//   writes the front end's canonical words (`argv`) for what came back.
// - The calls of hostile_values.json that no command line carries are refused, and what a
//   JavaScript host brings along: names every object has (`constructor`, `__proto__`), numbers
//   past 2^53 - 1, lists too long to spread into a call.
// - The limits are the system's: a word of the largest size runs and one byte more makes
//   `spawn` throw E2BIG at once; a call of exactly the bytes the rule allows in all runs, and
//   one byte more is refused by the rule and makes `spawn` throw E2BIG. A bare program name,
//   counted shorter than the path exec finds, is refused from spawn's E2BIG.
// - Standard input is the call's: a stand-in tavrin that reads it gets /dev/null, or the body
//   the call gives its tool byte for byte, and a process whose own standard input holds a host's
//   next request still holds it after the call; a body that is no string or no Unicode, or one
//   given to a tool that takes none, is refused. A call needs a timeout that setTimeout holds,
//   and a stand-in that waits past it is killed and the call rejected with TimedOut.
// - With ajv in NODE_MODULES (scripts/test.sh installs it), what the guide says of a u64's
//   `maximum` in a JavaScript host: ajv accepts 2^64 against it, and the rule refuses it; with
//   the MCP SDK there, that a server is handed no `__proto__` the call held, and `constructor`
//   as it was sent.
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { availableParallelism, tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { isDeepStrictEqual } from 'node:util';

const [tavrin, guidePath, toolsPath, nodeModules] = process.argv.slice(2);
if (!tavrin || !guidePath || !toolsPath) {
  console.error('usage: node bridge_rule_test.mjs TAVRIN GUIDE TOOLS_JSON [NODE_MODULES]');
  process.exit(2);
}
const failures = [];
const check = (ok, what) => {
  if (!ok) failures.push(what);
};
const show = (value) => JSON.stringify(value, (key, v) => (typeof v === 'bigint' ? `${v}n` : v))?.slice(0, 300);

// ---- the rule as the guide gives it: the JavaScript block of its section ----
const guide = readFileSync(guidePath, 'utf8');
let section = guide.slice(guide.indexOf('\n## A command line for every record\n'));
const following = section.indexOf('\n## ', 1);
if (following >= 0) section = section.slice(0, following);
const blocks = [...section.matchAll(/```js\n([\s\S]*?)```/g)].map((match) => match[1]);
if (blocks.length !== 1) {
  console.log(`FAIL: the guide's section holds ${blocks.length} JavaScript blocks, not 1`);
  process.exit(1);
}
const folder = mkdtempSync(path.join(tmpdir(), 'bridge-rule-'));
writeFileSync(path.join(folder, 'rule.mjs'), blocks[0]);
const rule = await import(pathToFileURL(path.join(folder, 'rule.mjs')).href);
process.on('exit', () => rmSync(folder, { recursive: true }));
const { commandLine, execSize, call, Refused, TimedOut, LARGEST_WORD, POINTER, ALL_WORDS } = rule;
const TIMEOUT_MS = 60000; // for a call of the front end, which parses and ends

// JSON as a host that carries u64 values reads it: an integer past 2^53 - 1 as a BigInt from
// its source text, all else as JSON.parse reads it. Strings are matched whole first, so that
// digits inside them stay text.
function parseExact(text) {
  const marked = text.replace(/"(?:[^"\\]|\\.)*"|-?\d+(?:\.\d+)?(?:[eE][+-]?\d+)?/g, (token) =>
    token.startsWith('"') || !/^-?\d+$/.test(token) || Number.isSafeInteger(Number(token)) ? token
    : `"\\u0000bigint ${token}"`);
  return JSON.parse(marked, (key, value) =>
    typeof value === 'string' && value.startsWith('\u0000bigint ') ? BigInt(value.slice(8)) : value);
}

const tools = new Map(parseExact(readFileSync(toolsPath, 'utf8')).tools.map((tool) => [tool.name, tool]));
const cases = JSON.parse(readFileSync(path.join(path.dirname(new URL(import.meta.url).pathname), 'hostile_values.json'), 'utf8'));
const hostile = cases.texts;
const env = { PATH: process.env.PATH ?? '/usr/bin:/bin', TAVRIN_FORMAT: 'json' };

// The arguments the record holds: the standard input a tool may be given is none of them.
function withDefaults(tool, args) {
  const filled = {};
  for (const [name, property] of Object.entries(tool.inputSchema.properties)) {
    if (name === tool._meta['tavrin/stdin']) continue;
    if (Object.hasOwn(args, name)) filled[name] = args[name];
    else if (Object.hasOwn(property, 'default')) filled[name] = property.default;
  }
  return filled;
}

// ---- calls that must come back as themselves ----
function valuesFor(schema) {
  switch (schema.type) {
    case 'string': return hostile.filter((text) => [...text].length >= (schema.minLength ?? 0));
    case 'array': return [[], [hostile[0]], hostile];
    case 'boolean': return [true, false];
    default: {
      // The largest safe number, and past it only BigInts, up to the maximum (a BigInt for a u64).
      const largest = BigInt(schema.maximum);
      const values = [0, 7, schema.maximum];
      if (largest > BigInt(Number.MAX_SAFE_INTEGER)) values.push(Number.MAX_SAFE_INTEGER, 2n ** 53n + 1n);
      return values;
    }
  }
}

const plain = { string: 'plain', array: ['plain'], integer: 7 };
const calls = []; // [tool name, arguments]
for (const [name, tool] of tools) {
  for (const example of tool.inputSchema.examples ?? []) calls.push([name, example]);
}
check(calls.length >= tools.size, `${calls.length} examples for ${tools.size} tools`);
for (const [name, tool] of tools) {
  const properties = tool.inputSchema.properties;
  const positionals = tool._meta['tavrin/positionals'];
  const base = {};
  for (const key of tool.inputSchema.required ?? []) base[key] = plain[properties[key].type];
  for (const [key, schema] of Object.entries(properties)) {
    // A positional comes with those before it; no flag is given beside another.
    const earlier = positionals.includes(key) ? positionals.slice(0, positionals.indexOf(key)) : [];
    const withEarlier = { ...base };
    for (const other of earlier) withEarlier[other] = plain[properties[other].type];
    for (const value of valuesFor(schema)) calls.push([name, { ...withEarlier, [key]: value }]);
  }
}

async function oneCall([name, args]) {
  const tool = tools.get(name);
  const where = `${name} ${show(args)}`;
  let done;
  try {
    done = await call(tavrin, tool, args, env, TIMEOUT_MS);
  } catch (error) {
    return [`${where}: refused: ${error.message}`];
  }
  if (done.status !== 0) return [`${where}: status ${done.status}: ${done.stderr.slice(0, 300)}`];
  const got = parseExact(done.stdout);
  const problems = [];
  if (got.tool !== name || !isDeepStrictEqual(got.arguments, withDefaults(tool, args))) {
    problems.push(`${where}: words ${show(commandLine(tool, args))} parsed to ${show(got)}`);
  }
  let again;
  try {
    again = commandLine(tool, got.arguments);
  } catch (error) {
    again = `refused: ${error.message}`;
  }
  if (!isDeepStrictEqual(again, got.argv)) {
    problems.push(`${where}: the rule writes ${show(again)} for the parsed arguments, the front end ${show(got.argv)}`);
  }
  return problems;
}

let next = 0;
async function worker() {
  while (next < calls.length) failures.push(...(await oneCall(calls[next++])));
}
await Promise.all(Array.from({ length: Math.max(2, availableParallelism()) * 2 }, worker));

// ---- calls no command line carries as meant: refused before anything runs ----
tools.set('send_from_optional_target', {
  ...tools.get('send'),
  inputSchema: { ...tools.get('send').inputSchema, required: [], dependentRequired: { from: ['target'] } },
});
const refusals = [
  ...cases.refused.map(({ tool, arguments: args }) => [tool, args]),
  ['send', { target: 'a', constructor: 'x' }], // `in` finds it on every object
  ['send', { target: 'a', toString: 'x' }],
  ['send', JSON.parse('{"target": "a", "__proto__": "x"}')], // an own property, from JSON.parse
  ['poll', { id: 'x', timeout: 2 ** 53 }], // past 2^53 - 1: some other integer may have been sent
  ['poll', { id: 'x', timeout: JSON.parse('9007199254740993') }], // is 9007199254740992
  ['poll', { id: 'x', timeout: 2 ** 64 }], // what 18446744073709551615 becomes
  ['poll', { id: 'x', timeout: '600' }],
  ['send', { target: 'a'.repeat(LARGEST_WORD + 1) }],
  ['send', { target: 't', reply_to: 'a'.repeat(LARGEST_WORD + 1 - '--reply-to='.length) }],
  ['send_from_optional_target', { from: 'me' }],
];
for (const [name, args] of refusals) {
  try {
    const words = commandLine(tools.get(name), args);
    failures.push(`${name} ${show(args)}: the rule wrote ${show(words.map((word) => word.slice(0, 40)))} instead of refusing`);
  } catch (error) {
    check(error instanceof Refused, `${name} ${show(args)}: ${error.constructor.name} instead of a refusal: ${error.message}`);
  }
}

// 300,000 list items, each pushed alone: spread into one call, they overflow the stack.
{
  const message = new Array(300000).fill('');
  try {
    const words = commandLine(tools.get('new_alarm'), { self_id: 'me', time_spec: '5m', message });
    check(words.length === 300004, `300,000 empty list items gave ${words.length} words`);
  } catch (error) {
    failures.push(`300,000 empty list items: ${error.constructor.name}: ${error.message}`);
  }
}

// ---- standard input and timeouts ----
// A stand-in for tavrin, an executable shell script in the rule's folder.
function standIn(name, script) {
  const file = path.join(folder, name);
  writeFileSync(file, `#!/bin/sh\n${script}`, { mode: 0o755 });
  return file;
}
// It writes what it read to stdout and its words to stderr, each followed by "|".
const reads = standIn('reads', 'cat\nprintf "%s|" "$@" >&2\n');
const commune = tools.get('live_commune');
const body = commune._meta['tavrin/stdin'];
const text = 'line one\n\u0000 caf\u00e9 \u{1F600}';
const bodyCases = [ // [what, tool, arguments, what the stand-in must read]
  ['no body', commune, { self_id: 'me' }, ''],
  ['a body', commune, { self_id: 'me', [body]: text }, text],
  ['an empty body', commune, { self_id: 'me', [body]: '' }, ''],
  ['a body larger than a pipe holds', commune, { self_id: 'me', [body]: 'b'.repeat(1000000) }, 'b'.repeat(1000000)],
  ['a tool that takes none', tools.get('send'), { target: 't' }, ''],
  ['a body beside words', tools.get('new_alarm'), { self_id: 'me', time_spec: '5m', [body]: 'wake' }, 'wake'],
];
for (const [what, tool, args, expected] of bodyCases) {
  try {
    const done = await call(reads, tool, args, env, TIMEOUT_MS);
    check(done.status === 0 && done.stdout === expected,
      `${what}: the stand-in read ${show(done.stdout.slice(0, 80))}, not ${show(expected.slice(0, 80))}`);
    check(isDeepStrictEqual(done.stderr.split('|').slice(0, -1), commandLine(tool, args)),
      `${what}: the stand-in got the words ${show(done.stderr.slice(0, 200))}`);
  } catch (error) {
    failures.push(`${what}: ${error.constructor.name}: ${error.message}`);
  }
}
const bodyRefusals = [
  ['a body that is no string', commune, { self_id: 'me', [body]: ['a'] }],
  ['a body with a lone surrogate', commune, { self_id: 'me', [body]: '\uD800' }],
  ['a body for a tool that takes none', tools.get('send'), { target: 't', [body]: 'x' }],
];
for (const [what, tool, args] of bodyRefusals) {
  try {
    await call(reads, tool, args, env, TIMEOUT_MS);
    failures.push(`${what}: not refused`);
  } catch (error) {
    check(error instanceof Refused, `${what}: ${error.constructor.name} instead of a refusal: ${error.message}`);
  }
}
for (const timeout of [undefined, 0, 2 ** 31]) {
  try {
    await call(reads, commune, { self_id: 'me' }, env, timeout);
    failures.push(`a call with the timeout ${timeout} ran`);
  } catch (error) {
    check(error instanceof RangeError, `the timeout ${timeout}: ${error.constructor.name}: ${error.message}`);
  }
}
// In a process whose standard input holds the host's next request, as a stdio MCP server's
// does: the call leaves it there.
{
  const hostRequest = '{"jsonrpc":"2.0","id":7,"method":"tools/call"}\n';
  const script = `
    import { readFileSync } from "node:fs";
    const { call } = await import(${JSON.stringify(pathToFileURL(path.join(folder, 'rule.mjs')).href)});
    const tool = ${JSON.stringify(commune)};
    const done = await call(${JSON.stringify(reads)}, tool, { self_id: "me" }, {}, 10000);
    console.log(JSON.stringify({ read: done.stdout, left: readFileSync(0, "utf8") }));`;
  const child = spawnSync(process.execPath, ['--input-type=module', '-e', script], { input: hostRequest, encoding: 'utf8' });
  let seen = null;
  try {
    seen = JSON.parse(child.stdout);
  } catch {
    failures.push(`the host's standard input: the child wrote ${show(child.stdout)} ${show(child.stderr.slice(0, 300))}`);
  }
  if (seen) {
    check(seen.read === '', `with the host's standard input a pipe, tavrin read ${show(seen.read)}`);
    check(seen.left === hostRequest, `the host's standard input lost its next request: ${show(seen.left)} is left`);
  }
}
// A tavrin that waits past the timeout is killed, and the call fails.
{
  const pidFile = path.join(folder, 'pid');
  const waits = standIn('waits', `echo $$ > '${pidFile}'\nexec sleep 30\n`);
  const started = Date.now();
  try {
    const done = await call(waits, tools.get('poll'), { id: 'me' }, env, 500);
    failures.push(`a call past its timeout resolved with status ${done.status}, not as a failure`);
  } catch (error) {
    check(error instanceof TimedOut, `a call past its timeout: ${error.constructor.name}: ${error.message}`);
  }
  check(Date.now() - started < 10000, `a call with a timeout of 500 ms took ${Date.now() - started} ms`);
  await new Promise((resolve) => setTimeout(resolve, 100)); // the kill is delivered, the child reaped
  const pid = Number(readFileSync(pidFile, 'utf8'));
  let alive = true;
  try {
    process.kill(pid, 0);
  } catch {
    alive = false;
  }
  check(!alive, `the stand-in ${pid} still runs after its call timed out`);
}

// ---- the system's limits ----
// spawn throws E2BIG at once: no child, no "error" event.
function spawnThrowsE2BIG(words, environment, where) {
  try {
    spawn(tavrin, words, { env: environment, stdio: 'ignore' });
    failures.push(`${where}: spawn took it: the rule's limit is too small`);
  } catch (error) {
    check(error.code === 'E2BIG', `${where}: spawn threw ${error.code}: ${error.message}`);
  }
}

{
  const largest = { target: 't', reply_to: 'a'.repeat(LARGEST_WORD - '--reply-to='.length) };
  const done = await call(tavrin, tools.get('send'), largest, env, TIMEOUT_MS);
  check(done.status === 0, `a word of the largest size the rule allows gave status ${done.status}`);
  spawnThrowsE2BIG(['send', '--', 'a'.repeat(LARGEST_WORD + 1)], env, `a word of ${LARGEST_WORD + 1} bytes`);
}

// Arguments of new_alarm whose command line and `environment` take exactly `total` bytes of exec
// as the rule counts them, the message made of items of `itemSize` bytes and a few longer ones.
function alarmOfSize(total, itemSize, environment, program = tavrin) {
  const message = [''];
  const args = { self_id: 'me', time_spec: '5m', message };
  let left = total - execSize(program, commandLine(tools.get('new_alarm'), args), environment);
  const cost = itemSize + 1 + POINTER;
  const item = 'i'.repeat(itemSize);
  for (let count = Math.floor(left / cost); count > 0; count--) message.push(item);
  left %= cost;
  for (let index = 0; index < message.length && left > 0; index++) {
    const grown = Math.min(left, LARGEST_WORD - message[index].length);
    message[index] += 'g'.repeat(grown);
    left -= grown;
  }
  return args;
}

const largeEnvironment = { ...env };
for (let index = 0; index < Math.floor(ALL_WORDS / 4 / 64); index++) {
  largeEnvironment[`V${String(index).padStart(5, '0')}`] = 'v'.repeat(57);
}
// spawn passes the variables an environment object inherits as well.
const inheritingEnvironment = Object.assign(Object.create({ INHERITED: 'i'.repeat(1000) }), env);
const boundaryCases = [ // [what, each item's bytes, environment]
  ['words of 100,000 bytes', 100000, env],
  ['empty list items', 0, env],
  ['list items of 100 bytes', 100, env],
  ['a large environment', 100, largeEnvironment],
  ['an inherited variable', 100, inheritingEnvironment],
];
for (const [what, itemSize, environment] of boundaryCases) {
  const tool = tools.get('new_alarm');
  let args, words;
  try {
    args = alarmOfSize(ALL_WORDS, itemSize, environment);
    words = commandLine(tool, args);
  } catch (error) {
    failures.push(`${what}: ${error.constructor.name}: ${error.message}`);
    continue;
  }
  let variables = 0;
  for (const name in environment) variables += environment[name] === undefined ? 0 : 1;
  const where = `${what}, ${words.length + 1} words and ${variables} variables`;
  check(execSize(tavrin, words, environment) === ALL_WORDS, `${where}: the fixture misses the limit`);
  try {
    const done = await call(tavrin, tool, args, environment, TIMEOUT_MS);
    check(done.status === 0 && isDeepStrictEqual(parseExact(done.stdout).arguments.message, args.message),
      `${where}: a call of exactly ${ALL_WORDS} bytes gave status ${done.status}: ${done.stderr.slice(0, 200)}`);
  } catch (error) {
    failures.push(`${where}: a call of exactly ${ALL_WORDS} bytes: ${error.message}`);
  }

  args.message[args.message.length - 1] += 'o'; // one byte over
  try {
    await call(tavrin, tool, args, environment, TIMEOUT_MS);
    failures.push(`${where}: a call of ${ALL_WORDS + 1} bytes was not refused`);
  } catch (error) {
    check(error instanceof Refused && error.message.includes('the system holds'),
      `${where}: not refused before spawn: ${error.message}`);
  }
  spawnThrowsE2BIG(commandLine(tool, args), environment, `${where}, one byte over`);
}

// A bare name, which the rule counts as the path while exec opens the longer one it finds on
// PATH, passes the count and fails in spawn: the call is refused all the same.
{
  const environment = { ...env, PATH: path.dirname(tavrin) };
  const name = path.basename(tavrin);
  try {
    await call(name, tools.get('new_alarm'), alarmOfSize(ALL_WORDS, 100, environment, name), environment, TIMEOUT_MS);
    failures.push(`a bare name at the limit: spawn took the longer path ${tavrin}`);
  } catch (error) {
    check(error instanceof Refused && error.message.includes('the system refused'),
      `a bare name at the limit: not refused by spawn: ${error.message}`);
  }
}

// ---- a validator's maximum in a JavaScript host ----
let ajvNote = 'ajv is not installed: a u64 maximum in a validator is not checked';
if (nodeModules) {
  let Ajv2020 = null;
  try {
    Ajv2020 = createRequire(path.join(path.resolve(nodeModules), 'resolve-from-here.js'))('ajv/dist/2020').default;
  } catch {
    // left out: the note says so
  }
  if (Ajv2020) {
    const poll = JSON.parse(readFileSync(toolsPath, 'utf8')).tools.find((tool) => tool.name === 'poll');
    const validate = new Ajv2020({ strict: true }).compile(poll.inputSchema);
    const args = { id: 'x', timeout: 2 ** 64 };
    check(validate(args), 'ajv refuses 2^64 against the maximum 18446744073709551615: the guide says it accepts it');
    check(!validate({ id: 'x', timeout: 2 ** 64 + 4096 }), 'ajv accepts the double after 2^64');
    let refusedByRule = false;
    try {
      commandLine(poll, args);
    } catch (error) {
      refusedByRule = error instanceof Refused;
    }
    check(refusedByRule, 'the rule writes 2^64, which ajv accepted');
    ajvNote = 'ajv accepts 2^64 against the u64 maximum, the rule refuses it';
  }
}

// ---- what a server of the MCP SDK is handed of `__proto__` ----
let sdkNote = 'the MCP SDK is not installed: what it hands a server of __proto__ is not checked';
if (nodeModules) {
  let sdk = null;
  try {
    const load = createRequire(path.join(path.resolve(nodeModules), 'resolve-from-here.js'));
    sdk = {
      types: load('@modelcontextprotocol/sdk/types.js'),
      client: load('@modelcontextprotocol/sdk/client/index.js'),
      server: load('@modelcontextprotocol/sdk/server/index.js'),
      memory: load('@modelcontextprotocol/sdk/inMemory.js'),
    };
  } catch {
    // left out: the note says so
  }
  if (sdk) {
    // A server that writes each call's words by the rule, as a bridge's would.
    const server = new sdk.server.Server({ name: 'bridge', version: '0' }, { capabilities: { tools: {} } });
    const handed = [];
    server.setRequestHandler(sdk.types.CallToolRequestSchema, async (request) => {
      const args = request.params.arguments ?? {};
      let words;
      try {
        words = commandLine(tools.get(request.params.name), args);
      } catch (error) {
        words = error instanceof Refused ? 'refused' : `${error.constructor.name}: ${error.message}`;
      }
      handed.push({ own: Object.hasOwn(args, '__proto__'), words });
      return { content: [] };
    });
    const client = new sdk.client.Client({ name: 'host', version: '0' });
    const [clientSide, serverSide] = sdk.memory.InMemoryTransport.createLinkedPair();
    await Promise.all([server.connect(serverSide), client.connect(clientSide)]);
    const sent = JSON.parse('{"__proto__": "x", "self_id": "me"}');
    check(Object.hasOwn(sent, '__proto__'), 'JSON.parse made no own __proto__');
    await client.callTool({ name: 'live_commune', arguments: sent });
    await client.callTool({ name: 'send', arguments: { target: 'a', constructor: 'x' } });
    await client.close();
    await server.close();
    check(handed[0]?.own === false && isDeepStrictEqual(handed[0]?.words, commandLine(commune, { self_id: 'me' })),
      `the SDK handed the server ${show(handed[0])} for a call with __proto__: the guide says it leaves it out`);
    check(handed[1]?.words === 'refused', `the SDK handed on constructor, and the rule wrote ${show(handed[1]?.words)}`);
    sdkNote = 'the MCP SDK leaves __proto__ out of what a server is handed';
  }
}

for (const failure of failures.slice(0, 40)) console.log(`FAIL: ${failure}`);
console.log(`${calls.length} calls written by the guide's JavaScript rule, ${refusals.length} refused; ` +
  `${bodyCases.length + bodyRefusals.length + 5} with standard input or a timeout; ` +
  `${boundaryCases.length + 1} calls at the limit of ${ALL_WORDS} bytes and one byte over; ${ajvNote}; ${sdkNote}; ` +
  `${failures.length} failures`);
process.exit(failures.length === 0 ? 0 : 1);
