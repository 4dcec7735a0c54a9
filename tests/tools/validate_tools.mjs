// The tool definitions in the clients that read them, and against the front end they describe.
//
//   node validate_tools.mjs TOOLS_JSON TAVRIN NODE_MODULES
//
// 1. An MCP client built with the TypeScript SDK lists the tools from a server that serves the
//    file, over the SDK's in-memory transport: the SDK's ListToolsResultSchema accepts the
//    file and the client receives every tool whole; every name passes the SDK's name rules.
// 2. ajv's JSON Schema 2020-12 validator in strict mode compiles every inputSchema and accepts
//    every example.
// 3. For argument objects drawn from each schema (hostile strings, bounds, every flag state,
//    missing and conflicting arguments), the command line written by the README's rule is run
//    through the front end with TAVRIN_FORMAT=json: an object the schema accepts parses to
//    exactly that object with its defaults filled in, and an object it refuses never does; the
//    effect the front end gives the call is the one its tool's annotations and _meta say.
//
// Exits 77 (skipped) when the packages are not installed in NODE_MODULES (scripts/test.sh
// installs them). Integers are compared exactly: the front end's output is read with each
// number's source text.
import { spawn, spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { availableParallelism } from 'node:os';
import path from 'node:path';
import { isDeepStrictEqual } from 'node:util';

const [toolsPath, tavrin, nodeModules] = process.argv.slice(2);
if (!toolsPath || !tavrin || !nodeModules) {
  console.error('usage: node validate_tools.mjs TOOLS_JSON TAVRIN NODE_MODULES');
  process.exit(2);
}

// JSON.parse hands a reviver each number's source text only behind a flag in older node
// versions: run again with it where it is known. Where it is not, integers beyond 2^53 are
// checked on the output's text as well.
const sourceProbe = () => JSON.parse('1', (key, value, context) => context?.source === '1');
const readsSource = sourceProbe();
if (!readsSource && !process.env.VALIDATE_TOOLS_REEXEC) {
  const flag = '--harmony-json-parse-with-source';
  const probe = spawnSync(process.execPath, [flag, '-e', `process.exit((${sourceProbe})() ? 0 : 1)`]);
  if (probe.status === 0) {
    const again = spawnSync(process.execPath, [flag, ...process.argv.slice(1)], {
      stdio: 'inherit',
      env: { ...process.env, VALIDATE_TOOLS_REEXEC: '1' },
    });
    process.exit(again.status ?? 1);
  }
}

const require = createRequire(path.join(path.resolve(nodeModules), 'resolve-from-here.js'));
let Ajv2020, sdk;
try {
  Ajv2020 = require('ajv/dist/2020').default;
  sdk = {
    types: require('@modelcontextprotocol/sdk/types.js'),
    client: require('@modelcontextprotocol/sdk/client/index.js'),
    server: require('@modelcontextprotocol/sdk/server/index.js'),
    memory: require('@modelcontextprotocol/sdk/inMemory.js'),
    names: require('@modelcontextprotocol/sdk/shared/toolNameValidation.js'),
  };
} catch (error) {
  console.log(`skip: ajv and @modelcontextprotocol/sdk are not installed in ${nodeModules} ` +
    `(bash scripts/test.sh installs them): ${error.message.split('\n')[0]}`);
  process.exit(77);
}
const versions = ['ajv', '@modelcontextprotocol/sdk', 'zod']
  .map((name) => `${name} ${JSON.parse(readFileSync(path.join(nodeModules, name, 'package.json'), 'utf8')).version}`)
  .join(', ');
console.log(`node ${process.versions.node}, ${versions}`);

let passed = 0;
let failed = 0;
const check = (ok, message) => {
  if (ok) passed++;
  else {
    failed++;
    if (failed <= 40) console.log(`FAIL ${message}`);
  }
  return ok;
};

// Integers as BigInt, so that 18446744073709551615 stays itself where node reads its source.
const exact = (text) => JSON.parse(text, (key, value, context) =>
  typeof value !== 'number' || !Number.isInteger(value) ? value
  : context?.source !== undefined ? BigInt(context.source) : BigInt(value));
// The integers of `value` too large for a double to hold exactly, each as the output must show it.
const largeIntegers = (value) => typeof value === 'bigint' ? (value > BigInt(Number.MAX_SAFE_INTEGER) ? [value] : [])
  : value && typeof value === 'object' ? Object.values(value).flatMap(largeIntegers) : [];
const toNumbers = (value) => typeof value === 'bigint' ? Number(value)
  : Array.isArray(value) ? value.map(toNumbers)
  : value && typeof value === 'object' ? Object.fromEntries(Object.entries(value).map(([k, v]) => [k, toNumbers(v)]))
  : value;
const show = (value) => JSON.stringify(value, (key, v) => typeof v === 'bigint' ? `${v}n` : v);

const text = readFileSync(toolsPath, 'utf8');
const file = JSON.parse(text);
const tools = exact(text).tools;

// ---- 1. an MCP client lists them ----
const parsed = sdk.types.ListToolsResultSchema.safeParse(file);
check(parsed.success, `ListToolsResultSchema refuses the file: ${parsed.error?.message}`);
{
  const server = new sdk.server.Server({ name: 'tavrin-tools', version: '0' }, { capabilities: { tools: {} } });
  server.setRequestHandler(sdk.types.ListToolsRequestSchema, async () => file);
  const client = new sdk.client.Client({ name: 'validate-tools', version: '0' });
  const [clientSide, serverSide] = sdk.memory.InMemoryTransport.createLinkedPair();
  await Promise.all([server.connect(serverSide), client.connect(clientSide)]);
  const listed = await client.listTools();
  check(isDeepStrictEqual(listed.tools, file.tools), 'the client did not receive every tool whole');
  // What the SDK parsed of each tool's title and effect, member by member: a field it did not
  // know would have been dropped on the way.
  const hints = ['readOnlyHint', 'destructiveHint', 'idempotentHint', 'openWorldHint'];
  for (const tool of file.tools) {
    const got = listed.tools.find((listedTool) => listedTool.name === tool.name);
    check(typeof tool.title === 'string' && tool.title !== '' && got?.title === tool.title,
      `${tool.name}: the client reads the title ${show(got?.title)}, the file has ${show(tool.title)}`);
    check(isDeepStrictEqual(Object.keys(tool.annotations ?? {}), hints) &&
      hints.every((hint) => typeof tool.annotations[hint] === 'boolean'),
      `${tool.name}: annotations are not the four hints as booleans: ${show(tool.annotations)}`);
    check(isDeepStrictEqual(got?.annotations, tool.annotations),
      `${tool.name}: the client reads the annotations ${show(got?.annotations)}, the file has ${show(tool.annotations)}`);
    const { readOnlyHint, destructiveHint, idempotentHint } = tool.annotations ?? {};
    check(!readOnlyHint || (!destructiveHint && idempotentHint),
      `${tool.name}: reads only, yet destroys or changes more when called again: ${show(tool.annotations)}`);
  }
  await client.close();
  await server.close();
}
for (const tool of file.tools) {
  const { isValid, warnings } = sdk.names.validateToolName(tool.name);
  check(isValid && warnings.length === 0, `tool name ${tool.name}: ${warnings.join('; ')}`);
}
console.log(`ok   the MCP client lists ${file.tools.length} tools, ${Buffer.byteLength(text)} bytes, ` +
  `each with its title and the four hints of its effect`);

// ---- 2. strict JSON Schema 2020-12 ----
const ajv = new Ajv2020({ strict: true, allErrors: true });
const validators = new Map();
let examples = 0;
for (const tool of file.tools) {
  let validate;
  try {
    validate = ajv.compile(tool.inputSchema);
  } catch (error) {
    check(false, `${tool.name}: ajv (strict) does not compile the schema: ${error.message}`);
    continue;
  }
  validators.set(tool.name, validate);
  check((tool.inputSchema.examples ?? []).length > 0, `${tool.name}: no example`);
  for (const example of tool.inputSchema.examples ?? []) {
    examples++;
    check(validate(example), `${tool.name}: example ${show(example)} refused: ${ajv.errorsText(validate.errors)}`);
  }
}
console.log(`ok   ajv (JSON Schema 2020-12, strict) compiles ${validators.size} schemas, accepts ${examples} examples`);

// No command line holds U+0000: every string, alone or in a list, is refused with one, beside
// an example the schema accepts.
let nulRefusals = 0;
for (const tool of file.tools) {
  const validate = validators.get(tool.name);
  const example = tool.inputSchema.examples?.[0];
  if (!validate || !example) continue;
  for (const [name, property] of Object.entries(tool.inputSchema.properties)) {
    if (name === tool._meta['tavrin/stdin']) continue; // standard input, which a pipe carries whole
    const withNul = property.type === 'string' ? 'a\u0000b' : property.type === 'array' ? ['a', '\u0000'] : undefined;
    if (withNul === undefined) continue;
    nulRefusals++;
    check(!validate({ ...example, [name]: withNul }), `${tool.name}: ${name} holding U+0000 is accepted`);
  }
}
console.log(`ok   ajv refuses U+0000 in each of ${nulRefusals} string and list properties`);

// ---- 3. the words written by the rule, through the front end ----
// Strings a command line makes hard: empty, flag-like, holding = or blanks, beyond ASCII.
const hostile = ['', '-x', '--help', '--', '-', '=', 'a=b', '--all=x', 'two words', ' ', 'h\u00e9llo \u2014 \u{1F600}', 'plain'];
// Fewer of them beside a second argument: each still meets each kind of neighbour.
const fewer = ['', '-x', '--', '=', 'two words', 'h\u00e9llo \u2014 \u{1F600}', 'plain'];
const u32Max = 4294967295n;
const u64Max = 18446744073709551615n;

function candidates(schema, strings = hostile) {
  switch (schema.type) {
    case 'string': return strings;
    case 'boolean': return [true, false];
    case 'integer':
      return BigInt(schema.maximum) === u32Max ? [0n, 1n, u32Max, u32Max + 1n] : [0n, 7n, u64Max];
    case 'array': return [[], ['one'], ['-x', '', '--', 'two words'], ['--help', '=', '\u00e9']];
    default: throw new Error(`no candidates for ${show(schema)}`);
  }
}

function wordsFor(tool, args) {
  const meta = tool._meta;
  const words = [...meta['tavrin/command']];
  for (const [name, flag] of Object.entries(meta['tavrin/options'])) {
    const value = args[name];
    if (value === undefined || value === false) continue;
    if (value === true) words.push(flag);
    else for (const one of Array.isArray(value) ? value : [value]) words.push(`${flag}=${one}`);
  }
  const positionals = meta['tavrin/positionals']
    .map((name) => args[name]).filter((value) => value !== undefined);
  const values = positionals.flatMap((value) => Array.isArray(value) ? value : [value]);
  if (values.length > 0) words.push('--', ...values.map(String));
  return words;
}

// The arguments the record holds: the standard input a tool may be given is none of them.
function withDefaults(tool, args) {
  const filled = {};
  for (const [name, property] of Object.entries(tool.inputSchema.properties)) {
    if (name === tool._meta['tavrin/stdin']) continue;
    if (name in args) filled[name] = args[name];
    else if ('default' in property) filled[name] = property.default;
  }
  return filled;
}

// Objects for a tool: the required properties alone; each property at each candidate value;
// each pair of properties at hostile values; every property at once; each required one left out.
function objectsFor(tool) {
  const properties = Object.entries(tool.inputSchema.properties);
  const required = tool.inputSchema.required ?? [];
  const base = {};
  for (const name of required) base[name] = candidates(tool.inputSchema.properties[name]).at(-1);
  const objects = [base];
  for (const [name, schema] of properties)
    for (const value of candidates(schema)) objects.push({ ...base, [name]: value });
  for (let i = 0; i < properties.length; i++)
    for (let j = i + 1; j < properties.length; j++) {
      const [a, sa] = properties[i];
      const [b, sb] = properties[j];
      const ca = candidates(sa, fewer);
      const cb = candidates(sb, fewer);
      // Every combination where both have few values (flags that conflict, for one), else
      // each value of one beside another of the other.
      if (ca.length <= 4 && cb.length <= 4) {
        for (const va of ca) for (const vb of cb) objects.push({ ...base, [a]: va, [b]: vb });
      } else {
        for (let k = 0; k < Math.max(ca.length, cb.length); k++)
          objects.push({ ...base, [a]: ca[k % ca.length], [b]: cb[(k + 1) % cb.length] });
      }
    }
  for (let k = 0; k < hostile.length; k++)
    objects.push(Object.fromEntries(properties.map(([name, schema], i) => {
      const c = candidates(schema);
      return [name, c[(k + i) % c.length]];
    })));
  for (const name of required) {
    const { [name]: _, ...rest } = base;
    objects.push(rest);
  }
  return objects;
}

// Runs the front end on `words`; several at once, as most of the time goes to starting it.
function frontEnd(words) {
  return new Promise((resolve) => {
    const child = spawn(tavrin, words, { env: { ...process.env, TAVRIN_FORMAT: 'json' } });
    const stdout = [];
    const stderr = [];
    child.stdout.on('data', (chunk) => stdout.push(chunk));
    child.stderr.on('data', (chunk) => stderr.push(chunk));
    child.on('close', (status) => resolve({
      status, stdout: Buffer.concat(stdout).toString('utf8'), stderr: Buffer.concat(stderr).toString('utf8'),
    }));
  });
}

const jobs = [];
for (const tool of tools) {
  const validate = validators.get(tool.name);
  if (!validate) continue;
  for (const args of objectsFor(tool)) {
    const valid = validate(toNumbers(args));
    jobs.push({ tool, args, valid, errors: valid ? '' : ajv.errorsText(validate.errors), words: wordsFor(tool, args) });
  }
}

// The effect of a call as the tool states it: its annotations, or where arguments raise its
// command's effect, that of a call without them with each hint taken to the larger of it and
// what each given one raises it to.
function effectOf(tool, args) {
  const raises = tool._meta['tavrin/raises'];
  if (raises === undefined) return tool.annotations;
  let hints = tool._meta['tavrin/effect'];
  for (const [name, raised] of Object.entries(raises)) {
    const value = args[name];
    if (value === undefined || value === false || (Array.isArray(value) && value.length === 0)) continue;
    hints = {
      readOnlyHint: hints.readOnlyHint && raised.readOnlyHint,
      destructiveHint: hints.destructiveHint || raised.destructiveHint,
      idempotentHint: hints.idempotentHint && raised.idempotentHint,
      openWorldHint: hints.openWorldHint || raised.openWorldHint,
    };
  }
  return hints;
}

let accepted = 0;
let refused = 0;
let raisedCalls = 0;
function judge({ tool, args, valid, errors, words }, run) {
  let out = null;
  if (run.status === 0) {
    try {
      out = exact(run.stdout);
    } catch (error) {
      check(false, `${show(words)}: stdout is no JSON: ${run.stdout.slice(0, 200)}`);
      return;
    }
  }
  const expected = withDefaults(tool, args);
  const same = out !== null && out.tool === tool.name &&
    isDeepStrictEqual(out.command, tool._meta['tavrin/command']) && isDeepStrictEqual(out.arguments, expected) &&
    largeIntegers(expected).every((n) => new RegExp(`[:\\[,]\\s*${n}\\s*[,\\]}]`).test(run.stdout));
  if (valid) {
    accepted++;
    check(same, `${tool.name} ${show(args)} (schema accepts): words ${show(words)} gave status ${run.status} ` +
      `${out ? show(out) : run.stderr.slice(0, 300)}; expected arguments ${show(expected)}`);
    const effect = effectOf(tool, args);
    if (!isDeepStrictEqual(effect, tool.annotations)) raisedCalls++;
    check(out === null || isDeepStrictEqual(out.effect, effect),
      `${tool.name} ${show(args)}: the front end gives the call the effect ${show(out?.effect)}, the tool ${show(effect)}`);
  } else {
    refused++;
    check(!same, `${tool.name} ${show(args)} (schema refuses: ${errors}): words ${show(words)} parse to exactly it`);
  }
}

let next = 0;
async function worker() {
  while (next < jobs.length) {
    const job = jobs[next++];
    judge(job, await frontEnd(job.words));
  }
}
await Promise.all(Array.from({ length: Math.max(2, availableParallelism()) * 2 }, worker));
console.log(`ok   ${accepted} objects the schemas accept parse to themselves, each with the effect its tool ` +
  `states (${raisedCalls} below the annotations); ${refused} they refuse do not`);

console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
