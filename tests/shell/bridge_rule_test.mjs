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
// - With ajv in NODE_MODULES (scripts/test.sh installs it), what the guide says of a u64's
//   `maximum` in a JavaScript host: ajv accepts 2^64 against it, and the rule refuses it.
import { spawn } from 'node:child_process';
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
rmSync(folder, { recursive: true });
const { commandLine, execSize, call, Refused, LARGEST_WORD, POINTER, ALL_WORDS } = rule;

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

function withDefaults(tool, args) {
  const filled = {};
  for (const [name, property] of Object.entries(tool.inputSchema.properties)) {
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
    done = await call(tavrin, tool, args, env);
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
  const done = await call(tavrin, tools.get('send'), largest, env);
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
    const done = await call(tavrin, tool, args, environment);
    check(done.status === 0 && isDeepStrictEqual(parseExact(done.stdout).arguments.message, args.message),
      `${where}: a call of exactly ${ALL_WORDS} bytes gave status ${done.status}: ${done.stderr.slice(0, 200)}`);
  } catch (error) {
    failures.push(`${where}: a call of exactly ${ALL_WORDS} bytes: ${error.message}`);
  }

  args.message[args.message.length - 1] += 'o'; // one byte over
  try {
    await call(tavrin, tool, args, environment);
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
    await call(name, tools.get('new_alarm'), alarmOfSize(ALL_WORDS, 100, environment, name), environment);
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

for (const failure of failures.slice(0, 40)) console.log(`FAIL: ${failure}`);
console.log(`${calls.length} calls written by the guide's JavaScript rule, ${refusals.length} refused; ` +
  `${boundaryCases.length + 1} calls at the limit of ${ALL_WORDS} bytes and one byte over; ${ajvNote}; ` +
  `${failures.length} failures`);
process.exit(failures.length === 0 ? 0 : 1);
